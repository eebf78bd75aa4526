#include "scores/HighScores.h"

#include "ports/DialogPort.h"
#include "ports/SettingsStore.h"
#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "scores/Scrambler.h"

namespace zarvok {

namespace {

constexpr std::string_view lastNameValue = "hsname";

// The first place that the score takes, or none when it stays out. The table
// ends at the first missing place, which the score takes as it stands. A
// readable place is taken only when the score beats it, so equal scores keep
// the older entry above; an unreadable one keeps its place and is passed over.
std::optional<int> placeFor(const SettingsStore& settings, std::int32_t score)
{
    for (int place = 0; place < highScorePlaces; ++place) {
        const std::string name = placeValueName(place);
        if (!settings.has(name))
            return place;
        const auto code = settings.read(name);
        const auto record = code ? readRecord(*code) : std::nullopt;
        if (record && score > record->score)
            return place;
    }
    return std::nullopt;
}

// Moves every place from `place` on down one, each value as stored and each
// missing place as missing, so nothing is doubled or lost; the last drops out.
void makeRoom(SettingsStore& settings, int place)
{
    for (int from = highScorePlaces - 2; from >= place; --from)
        settings.move(placeValueName(from), placeValueName(from + 1));
}

std::string askName(Game& game)
{
    NamePresenter presenter(game.ports.settings.read(lastNameValue).value_or(std::string(defaultPlayerName)));
    game.ports.dialogs.runName(presenter);
    return presenter.name();
}

} // namespace

std::int32_t finalScore(const Game& game)
{
    return clampToInt32(std::int64_t{game.state.cash} + game.state.bank - totalDebt(game));
}

bool isAcceptableName(std::string_view name)
{
    return !name.empty() && name.size() <= maxNameLength && name.find(',') == std::string_view::npos;
}

std::string recordText(std::int32_t score, std::string_view name, std::string_view rank, std::int32_t days)
{
    return format("%d,%s,%s,%d", {score, name, rank, days});
}

std::optional<HighScoreRecord> parseRecord(std::string_view text)
{
    const std::size_t daysComma = text.rfind(',');
    if (daysComma == std::string_view::npos || daysComma == 0)
        return std::nullopt;
    const std::size_t rankComma = text.rfind(',', daysComma - 1);
    if (rankComma == std::string_view::npos || rankComma == 0)
        return std::nullopt;
    const std::size_t nameComma = text.rfind(',', rankComma - 1);
    if (nameComma == std::string_view::npos)
        return std::nullopt;
    return HighScoreRecord{
        .score = parseInt32(text.substr(0, nameComma)),
        .name = std::string(text.substr(nameComma + 1, rankComma - nameComma - 1)),
        .rank = std::string(text.substr(rankComma + 1, daysComma - rankComma - 1)),
        .days = std::string(text.substr(daysComma + 1)),
    };
}

std::optional<HighScoreRecord> readRecord(std::string_view code)
{
    if (code.size() > longestCode)
        return std::nullopt;
    return parseRecord(unscramble(code));
}

std::string placeValueName(int place)
{
    return "hs" + std::to_string(place);
}

std::vector<HighScoreEntry> readHighScores(const SettingsStore& settings)
{
    std::vector<HighScoreEntry> entries;
    if (!settings.isOpen())
        return entries;
    for (int place = 0; place < highScorePlaces; ++place)
        if (auto code = settings.read(placeValueName(place)))
            entries.push_back({place, readRecord(*code), std::move(*code)});
    return entries;
}

std::optional<int> recordHighScore(Game& game)
{
    const std::int32_t score = finalScore(game);
    SettingsStore& settings = game.ports.settings;
    if (score < 0 || !settings.isOpen())
        return std::nullopt;
    const auto place = placeFor(settings, score);
    if (!place)
        return std::nullopt;
    if (settings.has(placeValueName(*place)))
        makeRoom(settings, *place);
    if (*place == 0)
        game.ports.sound.play(Sound::TopScore);

    const std::string name = askName(game);
    settings.write(lastNameValue, name);
    const std::int32_t days = clampToInt32(std::int64_t{game.state.day} - 1);
    settings.write(placeValueName(*place), scramble(recordText(score, name, game.rank().title, days), game.random));
    return place;
}

void showHighScores(Game& game, int place)
{
    HighScoresPresenter presenter(readHighScores(game.ports.settings), place);
    game.ports.dialogs.runHighScores(presenter);
}

} // namespace zarvok
