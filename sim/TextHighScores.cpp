/*
 * Prints the high scores table and lets commands select a row or copy the code. The rows print as
 * the presenter adds them, and the code goes through a ContentLine, so it prints when it changes
 * and not at every call. The handler only asks and tells the presenter, which holds the table.
 */
#include "sim/Runner.h"

#include "resource.h"
#include "scores/HighScoresPresenter.h"
#include "sim/QuietViews.h"

namespace zarvok::sim {

namespace {

// The table's rows as it opens, and the code box.
class ScoresText : public TextView<QuietHighScores> {
public:
    explicit ScoresText(Transcript& out) : TextView(out), code_(out, "code") {}
    void addRow(const HighScoreRow& row) override
    {
        out_.line("row " + row.number + " " + row.score + " " + row.name + " " + row.rank + " " + row.days);
    }
    void setCode(std::string_view code) override { code_.set(code); }

private:
    ContentLine code_;
};

} // namespace

void Runner::runHighScores(HighScoresPresenter& scores)
{
    dialogOpened(out_, IDD_HIGHSCORES, "High Scores");
    ScoresText view(out_);
    opened(IDD_HIGHSCORES);
    Mirrored<HighScoresView> shown(view, mirror_ ? &mirror_->highScores() : nullptr);
    scores.open(shown);
    converse(IDD_HIGHSCORES, Window::Scores, 2, [&](const Command& command) -> std::optional<int> {
        if (command.word == "close")
            return 2;
        if (command.word == "copy") {
            scores.copyCode();
            return std::nullopt;
        }
        // Commands count places from 1 and the presenter from 0: place 1 becomes 0, and 0 becomes
        // -1. So hasRow is asked before the selection moves.
        const int place = static_cast<int>(*command.number) - 1;
        if (!scores.hasRow(place))
            refuse("no row at that place");
        else
            scores.selectionChanged(place);
        return std::nullopt;
    });
}

} // namespace zarvok::sim
