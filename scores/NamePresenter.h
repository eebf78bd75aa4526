#pragma once

#include <string>
#include <string_view>

namespace zarvok {

class NameView {
public:
    virtual ~NameView() = default;
    // Fills the name box with its whole text selected.
    virtual void setNameText(std::string_view text) = 0;
    virtual void enableOk(bool enabled) = 0;
};

// The logic of the high-score name dialog (template 114). It has no Cancel:
// every way out gives a name.
class NamePresenter {
public:
    explicit NamePresenter(std::string defaultName);

    const std::string& defaultName() const { return default_; }

    void open(NameView& view);
    // Every change of the name box's text.
    void textChanged(std::string_view text);
    bool okEnabled() const { return okEnabledFor(text_); }
    bool okEnabledFor(std::string_view text) const;
    // OK: the text in the box becomes the name. False, and nothing changes,
    // while OK is disabled.
    bool accept();
    // The system closed the dialog: the text in the box when it makes a
    // valid name, else the default, else "no name".
    void closeRequested();
    // The name chosen; until the dialog ends, what a close request would give.
    const std::string& name() const { return name_; }

private:
    std::string default_;
    std::string text_;
    std::string name_;
    NameView* view_ = nullptr;
};

} // namespace zarvok
