#include "site/Submissions.h"

#include "replay/Replay.h"
#include "sim/ReplayCheck.h"
#include "site/CodeValidator.h"
#include "site/RateLimiter.h"
#include "site/Timestamp.h"
#include "site/Windows1252.h"

namespace zarvok::site {

SubmissionAnswer Submissions::submit(std::string_view pasted, std::string_view client)
{
    if (!budget_.allow(budgetKey(client)))
        return TooMany{};
    auto checked = checkCode(pasted);
    if (auto* refusal = std::get_if<Refusal>(&checked))
        return NotTaken{std::move(refusal->reason)};
    auto& valid = std::get<ValidCode>(checked);
    return enter(NewEntry{std::move(valid.code), std::move(valid.submission), secondsNow(), {}, {}});
}

SubmissionAnswer Submissions::submitReplay(std::string_view pasted, std::string_view client)
{
    if (!budget_.allow(budgetKey(client)))
        return TooMany{};
    // A text form pasted after a blank line, or saved with a byte order mark, is still a text form.
    if (pasted.starts_with(replay::utf8ByteOrderMark))
        pasted.remove_prefix(replay::utf8ByteOrderMark.size());
    const auto start = pasted.find_first_not_of(" \t\r\n");
    std::string replay(start == std::string_view::npos ? std::string_view() : pasted.substr(start));
    // A text form comes as text, in UTF-8 (JSON, a form), where the game's
    // names are bytes of its code page; a compact form carries those bytes.
    if (replay.starts_with(replay::headerWord)) {
        auto bytes = utf8ToWindows1252(replay);
        if (!bytes)
            return NotTaken{"the replay holds a character that the game's code page (Windows-1252) lacks"};
        replay = std::move(*bytes);
    }
    // The header's day is judged before the game is played.
    auto parsed = replay::parse(replay);
    if (auto* reason = std::get_if<std::string>(&parsed))
        return NotTaken{std::move(*reason)};
    const std::int64_t now = secondsNow();
    const std::string day = std::get<replay::Replay>(parsed).daily.value_or("");
    // Dates of one form compare as text.
    if (day > dateUtc(now))
        return NotTaken{"the replay names the market of " + day + ", a day still to come (UTC)"};
    auto verified = sim::verifyReplay(replay);
    if (auto* reason = std::get_if<std::string>(&verified))
        return NotTaken{std::move(*reason)};
    const auto& game = std::get<sim::VerifiedGame>(verified);
    const HighScoreRecord& record = game.record;
    auto checked =
        checkRecord(std::to_string(record.score) + ',' + record.name + ',' + record.rank + ',' + record.days);
    if (auto* refusal = std::get_if<Refusal>(&checked))
        return NotTaken{std::move(refusal->reason)};
    return enter(NewEntry{{}, std::move(std::get<Submission>(checked)), now, replay::toCompact(game.replay), day});
}

SubmissionAnswer Submissions::enter(const NewEntry& entry)
{
    const SubmitResult result = store_.submit(std::span(&entry, 1)).front();
    if (result.outcome == SubmitOutcome::Hidden)
        return TakenOff{};
    table_.catchUp(result.sequence);
    auto placed = table_.entry(result.entry.id);
    // Hidden by the operator between the store's answer and now.
    if (!placed)
        return TakenOff{};
    return Placed{std::move(*placed), result.outcome == SubmitOutcome::Added};
}

} // namespace zarvok::site
