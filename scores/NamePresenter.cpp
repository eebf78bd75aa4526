/*
 * Decides which name the high-score dialog yields. Typed text goes into text_, while name_ changes
 * only through accept or closeRequested, which falls back until it has a usable name.
 */
#include "scores/NamePresenter.h"

#include "scores/HighScores.h"

#include <utility>

namespace zarvok {

NamePresenter::NamePresenter(std::string defaultName) : default_(std::move(defaultName)), text_(default_)
{
    // Gives name_ a value before the dialog ever opens.
    closeRequested();
}

void NamePresenter::open(NameView& view)
{
    view_ = &view;
    view.setNameText(default_);
    // Brings text_ and the OK button in line with the default, dropping text left from an earlier
    // opening.
    textChanged(default_);
}

void NamePresenter::textChanged(std::string_view text)
{
    text_ = text;
    if (view_)
        view_->enableOk(okEnabled());
}

bool NamePresenter::okEnabledFor(std::string_view text) const
{
    return isAcceptableName(text);
}

bool NamePresenter::accept()
{
    if (!okEnabled())
        return false;
    name_ = text_;
    return true;
}

void NamePresenter::closeRequested()
{
    // The stored default comes from the registry and may itself be unusable.
    if (isAcceptableName(text_))
        name_ = text_;
    else if (isAcceptableName(default_))
        name_ = default_;
    else
        name_ = defaultPlayerName;
}

} // namespace zarvok
