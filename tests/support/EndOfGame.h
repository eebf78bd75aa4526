/*
 * Sets up a finished game and a high score table, and records what the closing dialogs show. The
 * constructor installs handlers that type a name and open the scores, so a test only has to set
 * the money, the stored table and `typedName` before it ends the game. The table lives scrambled
 * in the settings of the fake ports, and the helpers here write and read it there directly.
 */
#pragma once

#include "scores/HighScores.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "scores/Scrambler.h"
#include "support/FakePorts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zarvok::test {

// The High Scores dialog's view as the list of what it was told.
class RecordingScoresView : public HighScoresView {
public:
    void addRow(const HighScoreRow& row) override
    {
        calls.push_back("row " + row.number + " " + row.score + " " + row.name + " " + row.rank + " " + row.days);
    }
    void selectRow(int place) override { calls.push_back("select " + std::to_string(place)); }
    void enableCode(bool enabled) override { calls.push_back(enabled ? "code on" : "code off"); }
    void setCode(std::string_view code) override { calls.push_back("code " + std::string(code)); }
    void copyToClipboard(std::string_view text) override { calls.push_back("clipboard " + std::string(text)); }
    std::vector<std::string> calls;
};

// A game at its end, with a table in the fake settings key. The name dialog
// answers with `typedName`; both dialogs leave a line among the port's lines.
struct EndOfGame : GameFixture {
    EndOfGame()
    {
        ports.onName = [this](NamePresenter& name) {
            ports.lines.push_back("name dialog, default " + name.defaultName());
            name.textChanged(typedName);
            name.accept();
        };
        ports.onHighScores = [this](HighScoresPresenter& scores) {
            RecordingScoresView view;
            scores.open(view);
            // A missing selection is written as -1, which cannot be taken for place 0.
            ports.lines.push_back("scores dialog, selected " + std::to_string(scores.selection().value_or(-1)));
        };
        finishWith(1000, 0, 0);
    }

    void finishWith(std::int32_t cash, std::int32_t bank, std::int32_t debt)
    {
        game.state.inProgress = true;
        game.state.cash = cash;
        game.state.bank = bank;
        // The debt goes on the last loan; the other loans are left as they are.
        game.loans[sharkCount - 1].debt = debt;
        game.state.lastDay = 30;
        // The day is put one past `lastDay`, so the game's time is over.
        game.state.day = 31;
        game.state.rank = 2;
        game.state.health = 40;
    }

    // Stores the scores at places 0, 1, ... as entries named after their place.
    void storeScores(const std::vector<std::int32_t>& scores)
    {
        for (std::size_t place = 0; place < scores.size(); ++place)
            store(static_cast<int>(place), recordText(scores[place], "p" + std::to_string(place), "dealer", 30));
    }

    void store(int place, const std::string& record)
    {
        // Writes past the port's `write`, so it works even while `keyPresent` is false.
        ports.settings[placeValueName(place)] = {scramble(record, tableRandom)};
    }

    // Throws if the place holds no value, which fails the test at once.
    std::string code(int place) const { return ports.settings.at(placeValueName(place)).bytes; }
    std::string storedText(int place) const { return unscramble(code(place)); }

    std::vector<std::int32_t> storedScores() const
    {
        std::vector<std::int32_t> scores;
        // Reads up to the first gap: with places 0, 1 and 3 stored, two scores come back. Each
        // record read must be one that `parseRecord` accepts.
        for (int place = 0; ports.settings.contains(placeValueName(place)); ++place)
            scores.push_back(parseRecord(storedText(place))->score);
        return scores;
    }

    bool nameAsked() const { return !ports.linesStartingWith("name dialog").empty(); }

    std::string typedName = "Bob";
    // The fixed seed gives the same scrambled texts on each run.
    Random tableRandom{2024};
};

} // namespace zarvok::test
