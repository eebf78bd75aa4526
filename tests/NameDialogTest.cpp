/*
 * Drives the name presenter as a dialog would, through open, textChanged, accept and
 * closeRequested, and checks the calls it makes on the view and the name it ends with. One rule
 * decides the outcomes: a name is usable when it is not empty, has no comma and is at most 63
 * characters long. OK refuses an unusable text, while closing the dialog falls back to another
 * name.
 */
#include "scores/HighScores.h"
#include "scores/NamePresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvok::test {

namespace {

class RecordingNameView : public NameView {
public:
    void setNameText(std::string_view text) override { calls.push_back("text " + std::string(text)); }
    void enableOk(bool enabled) override { calls.push_back(enabled ? "ok on" : "ok off"); }
    std::vector<std::string> calls;
};

} // namespace

TEST(NameDialog, OpeningFillsTheDefaultAndOkFollowsTheText)
{
    NamePresenter presenter("Alice");
    RecordingNameView view;
    presenter.open(view);
    for (const char* text : {"", "x", "a,b"})
        presenter.textChanged(text);
    // 64 characters are one too many and turn OK off; 63 turn it on again.
    presenter.textChanged(std::string(64, 'a'));
    presenter.textChanged(std::string(63, 'a'));

    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"text Alice", "ok on", "ok off", "ok on", "ok off", "ok off", "ok on"}));
    EXPECT_FALSE(presenter.okEnabledFor("a,"));
    EXPECT_TRUE(presenter.okEnabledFor("Carol"));
}

TEST(NameDialog, OkTakesTheTextOnlyWhileEnabled)
{
    NamePresenter presenter("Alice");
    RecordingNameView view;
    presenter.open(view);

    presenter.textChanged("x,y");
    // A refused accept leaves the default name in place.
    EXPECT_FALSE(presenter.accept());
    EXPECT_EQ(presenter.name(), "Alice");

    presenter.textChanged("Carol");
    EXPECT_TRUE(presenter.accept());
    EXPECT_EQ(presenter.name(), "Carol");
}

TEST(NameDialog, CloseRequestTakesTheTextOrFallsBack)
{
    // The order of preference is the typed text, the default, then "no name". The default has to
    // pass the same rule, so "x,y" is passed over too.
    const struct {
        std::string defaultName;
        std::string typed;
        std::string name;
    } cases[] = {
        {"Alice", "Carol", "Carol"},
        {"Alice", "", "Alice"},
        {"Alice", "a,b", "Alice"},
        {"Alice", std::string(64, 'c'), "Alice"},
        {"x,y", "", "no name"}, // a default edited into the key
        {"", "", "no name"},
    };
    for (const auto& c : cases) {
        NamePresenter presenter(c.defaultName);
        RecordingNameView view;
        presenter.open(view);
        presenter.textChanged(c.typed);
        presenter.closeRequested();
        EXPECT_EQ(presenter.name(), c.name) << "default \"" << c.defaultName << "\", typed \"" << c.typed << "\"";
    }
}

} // namespace zarvok::test
