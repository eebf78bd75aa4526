/*
 * Builds the site's HTML pages as strings. Each public page function assembles a body from the
 * small helpers for forms, rows and links, and layout wraps it in the shared head, header and
 * footer. Text from players is escaped where it enters the body, because layout inserts the body
 * unchanged. Boards differ by their kind, which selects the title, introduction, empty text and
 * path; the paths end in page numbers worked out from places, so links from an entry land on the
 * page that holds its row.
 */
#include "site/Pages.h"

#include "replay/Replay.h"
#include "rules/Format.h"
#include "site/Banner.h"
#include "site/Html.h"
#include "site/Timestamp.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace zarvok::site {

namespace {

// Worked out on each call, so the header's link moves on when the UTC date changes.
std::string todayPath()
{
    return "/daily/" + dateUtc(secondsNow());
}

// The title is escaped here and the body is not: callers pass a raw title and finished HTML.
// Escaping a title beforehand would show its entities as text.
std::string layout(std::string_view title, std::string_view body)
{
    std::string page = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";
    page += escapeHtml(title);
    page += R"( · Zarvok</title>
<link rel="stylesheet" href="/site.css">
<link rel="icon" href="/favicon.ico">
</head>
<body>
<header>
<a href="/"><img class="banner" src=")";
    page += bannerPath();
    page += R"(" alt="Zarvok" width="273" height="34"></a>
<p class="tagline">The world's high scores</p>
<nav class="boards"><a href="/">World table</a> · <a href="/?verified=1">Verified games</a> · <a href=")";
    page += todayPath();
    page += R"(">Today's market</a> (<a href="/play/?daily">play it</a>) · )"
            R"(<a href="/play/">Play in your browser</a></nav>
</header>
<main>
)";
    page += body;
    page += R"(</main>
<footer>Scores come from the High Score Codes and replays of Zarvok players everywhere.</footer>
</body>
</html>
)";
    return page;
}

// The given code fills the box again after a refusal, so the player can correct it; an empty one
// gives a blank form.
std::string codeForm(std::string_view code)
{
    std::string html = R"(<form class="submit" method="post" action="/submit">
<label for="code">Made the top 50? Paste the High Score Code from the game's High Scores window:</label>
<textarea id="code" name="code" rows="3" required spellcheck="false" autocomplete="off" autocapitalize="characters">)";
    html += escapeHtml(code);
    html += "</textarea>\n<button type=\"submit\">Show the world</button>\n</form>\n";
    return html;
}

// The multipart encoding is what lets a browser send the file's contents. Pasted text and the
// chosen file arrive as separate fields, and neither is marked required because either one will
// do.
std::string replayForm(std::string_view replay)
{
    std::string html = R"(<form class="submit" method="post" action="/submit/replay" enctype="multipart/form-data">
<label for="replay">Or prove it: paste the replay that <code>zarvok-sim --record</code> wrote, as text or in its compact form, or choose its file. The site plays your game again and enters it verified.</label>
<textarea id="replay" name="replay" rows="4" spellcheck="false" autocomplete="off">)";
    html += escapeHtml(replay);
    html += "</textarea>\n<input type=\"file\" id=\"replay-file\" name=\"replay-file\">\n"
            "<button type=\"submit\">Verify and enter</button>\n</form>\n";
    return html;
}

// The top three places wear the colours of their medals.
constexpr std::array<std::string_view, 3> medals{"gold", "silver", "bronze"};

std::optional<std::string_view> medalOf(std::int64_t place)
{
    // The range test guards the array index: place 1 gives index 0, gold, while 0 and 4 give no
    // medal.
    if (place < 1 || place > static_cast<std::int64_t>(medals.size()))
        return std::nullopt;
    return medals[static_cast<std::size_t>(place - 1)];
}

std::string placeCell(std::int64_t place)
{
    const auto medal = medalOf(place);
    if (!medal)
        return R"(<td class="num">)" + std::to_string(place) + "</td>";
    return R"(<td class="num"><span class="medal" title=")" + std::string(*medal) + R"(">)" + std::to_string(place) +
           "</span></td>";
}

std::string_view verifiedMark()
{
    return R"( <span class="verified" title="Verified: the site played this game again from its replay">✔</span>)";
}

std::string row(const Entry& entry, bool mine)
{
    const std::string id = std::to_string(entry.id);
    // An entry can carry both marks: the highlighted entry in second place gets "mine silver".
    // With neither, the class attribute is left out.
    std::string classes = mine ? "mine" : "";
    if (const auto medal = medalOf(entry.place)) {
        if (!classes.empty())
            classes += ' ';
        classes += *medal;
    }
    std::string html = classes.empty() ? R"(<tr id="entry-)" : R"(<tr class=")" + classes + R"(" id="entry-)";
    // The row's "entry-" id is the target of the "#entry-" links that entryPage builds, so the two
    // must keep the same form.
    html += id + R"(">)" + placeCell(entry.place) + R"(<td class="num">)" + formatMoney(entry.score) +
            R"(</td><td class="name"><a href="/entries/)" + id + R"(">)" + escapeHtml(entry.name) + "</a>" +
            (entry.verified ? std::string(verifiedMark()) : "") + "</td><td>" + escapeHtml(entry.rank) +
            R"(</td><td class="num">)" + std::to_string(entry.days) + "</td></tr>\n";
    return html;
}

// The row whose id equals `highlighted` is marked as the player's own. tablePage has no entry to
// point out and passes 0.
std::string table(const TablePage& page, std::int64_t highlighted)
{
    std::string html = R"(<div class="scroll"><table class="scores">
<thead><tr><th class="num">#</th><th class="num">Score</th><th>Name</th><th>Rank</th><th class="num">Days</th></tr></thead>
<tbody>
)";
    for (const Entry& entry : page.entries)
        html += row(entry, entry.id == highlighted);
    html += "</tbody>\n</table></div>\n";
    return html;
}

// The path is escaped but the text goes in as HTML, so that arrows such as &larr; work. Text that
// may hold markup characters must be escaped by the caller.
std::string link(std::string_view path, std::string_view text)
{
    return R"(<a href=")" + escapeHtml(path) + R"(">)" + std::string(text) + "</a>";
}

std::string titleOf(const Board& board)
{
    switch (board.kind) {
    case Board::Kind::World: return "World table";
    case Board::Kind::Verified: return "Verified games";
    case Board::Kind::Daily: break;
    }
    return "The market of " + board.day;
}

// A date "YYYY-MM-DD" moved by `days`.
std::string dayMoved(std::string_view day, int days)
{
    using namespace std::chrono;
    // Reads digits at fixed positions without checking them, so `day` must already be a
    // well-formed date.
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (const char c : day.substr(at, length))
            value = value * 10 + (c - '0');
        return value;
    };
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    // Counting in days carries over months, years and leap days: 2025-01-01 moved by -1 is
    // 2024-12-31, and 2024-02-28 moved by 1 is 2024-02-29.
    const year_month_day moved{sys_days(date) + std::chrono::days{days}};
    return replay::dateText(static_cast<int>(moved.year()), static_cast<unsigned>(moved.month()),
                            static_cast<unsigned>(moved.day()));
}

// What a board is, above its rows.
std::string boardIntroduction(const Board& board)
{
    switch (board.kind) {
    case Board::Kind::World: return {};
    case Board::Kind::Verified:
        return "<p class=\"about\">Games the site played again from their replays, with places of their own.</p>\n";
    case Board::Kind::Daily: break;
    }
    const std::string today = dateUtc(secondsNow());
    std::string html = "<p class=\"about\">Every player of this day meets the same prices, events and fights: seed " +
                       std::to_string(replay::dailySeed(board.day)) + ". Play it with <code>zarvok-sim --daily " +
                       board.day + " --record FILE</code>.</p>\n<nav class=\"days\">" +
                       link("/daily/" + dayMoved(board.day, -1), "&larr; The day before");
    // Dates written year first with leading zeros sort as text in calendar order. Today's board
    // gets no link to a day that has not begun.
    if (board.day < today)
        html += " · " + link("/daily/" + dayMoved(board.day, 1), "The day after &rarr;");
    html += "</nav>\n";
    return html;
}

std::string_view emptyBoardText(const Board& board)
{
    switch (board.kind) {
    case Board::Kind::World: return "No codes yet. Be the first!";
    case Board::Kind::Verified: return "No verified games yet. Be the first!";
    case Board::Kind::Daily: break;
    }
    return "No verified games of this day's market yet.";
}

} // namespace

// Places count from 1, hence the subtraction. With 50 rows a page, place 50 gives 49 / 50 + 1 = 1
// and place 51 gives 50 / 50 + 1 = 2. Places below 1 fall on the first page.
std::int64_t pageOfPlace(std::int64_t place)
{
    return place < 1 ? 1 : (place - 1) / rowsPerPage + 1;
}

// The last entry's place equals the total, so its page is the last one. An empty table still has
// one page.
std::int64_t pageCount(std::int64_t total)
{
    return std::max<std::int64_t>(1, pageOfPlace(total));
}

// The page number is written even for page 1. Callers may append a fragment such as "#entry-7",
// which has to follow the query.
std::string boardPath(const Board& board, std::int64_t number)
{
    switch (board.kind) {
    case Board::Kind::World: return "/?page=" + std::to_string(number);
    case Board::Kind::Verified: return "/?verified=1&page=" + std::to_string(number);
    case Board::Kind::Daily: break;
    }
    return "/daily/" + board.day + "?page=" + std::to_string(number);
}

// `number` counts from 1 and is expected to be at most pageCount(page.total); pastEndPage answers
// for numbers beyond that. The world table opens with both forms, while the other boards hold
// verified games only and so offer just the replay form, below the rows.
std::string tablePage(const Board& board, const TablePage& page, std::int64_t number)
{
    const std::int64_t pages = pageCount(page.total);
    const std::string title = titleOf(board);
    std::string body = board.kind == Board::Kind::World ? codeForm("") + replayForm("") : std::string();
    body += "<h1>" + escapeHtml(title) + "</h1>\n" + boardIntroduction(board);
    // An empty board ends here, without a count, a table or page links.
    if (page.total == 0) {
        body += "<p class=\"empty\">" + std::string(emptyBoardText(board)) + "</p>\n";
        if (board.kind != Board::Kind::World)
            body += replayForm("");
        return layout(title, body);
    }
    body += "<p class=\"count\">" + formatMoney(page.total) + (page.total == 1 ? " entry" : " entries") + "</p>\n";
    body += table(page, 0);
    body += "<nav class=\"pages\">";
    // Lower page numbers hold higher scores, so "Higher" leads back. On page 1 of 3 only "Lower"
    // appears, on page 2 both, on page 3 only "Higher".
    if (number > 1)
        body += link(boardPath(board, number - 1), "&larr; Higher") + " ";
    body += "<span>Page " + std::to_string(number) + " of " + std::to_string(pages) + "</span>";
    if (number < pages) {
        body += ' ';
        body += link(boardPath(board, number + 1), "Lower &rarr;");
    }
    body += "</nav>\n";
    if (board.kind != Board::Kind::World)
        body += replayForm("");
    // Later pages carry their number in the title, so that browser tabs and history tell them
    // apart.
    return layout(number == 1 ? title : title + ", page " + std::to_string(number), body);
}

std::string pastEndPage(const Board& board, std::int64_t pages)
{
    const std::string body = "<h1>No such page</h1>\n<p>The table has " + std::to_string(pages) +
                             (pages == 1 ? " page" : " pages") + ". " +
                             link(boardPath(board, pages), "Go to the last page") + ".</p>\n";
    return layout("No such page", body);
}

// Shows one entry with its neighbours in the world table. A verified entry also gets its replay
// links and its places on the narrower boards.
std::string entryPage(const EntryPlaces& places)
{
    const Entry& entry = places.entry;
    const std::string id = std::to_string(entry.id);
    const std::string name = escapeHtml(entry.name);
    std::string body = "<h1>Place " + std::to_string(entry.place) + " in the world</h1>\n";
    body += "<p class=\"summary\"><strong>" + name + "</strong>, " + escapeHtml(entry.rank) + ", ended with $" +
            formatMoney(entry.score) + " after " + std::to_string(entry.days) +
            (entry.days == 1 ? " day" : " days") + ".</p>\n";
    if (entry.verified) {
        body += "<p class=\"proof\">" + std::string(verifiedMark()) +
                " Verified: the site played this game again from its replay. " +
                link("/replays/" + id, "Download the replay") + " · " + link("/play/?watch=" + id, "Watch this game") +
                "</p>\n<ul class=\"places\">\n";
        // Each board counts its own places, so the page comes from that board's place and not from
        // entry.place: an entry 120th in the world may be 3rd among verified games.
        if (places.verifiedPlace)
            body += "<li>" +
                    link(boardPath(Board::verified(), pageOfPlace(*places.verifiedPlace)) + "#entry-" + id,
                         "Place " + std::to_string(*places.verifiedPlace) + " among verified games") +
                    "</li>\n";
        // Present only for an entry with a place in a day's market; the date in the path comes
        // from the entry itself.
        if (places.dailyPlace)
            body += "<li>" +
                    link(boardPath(Board::daily(entry.daily), pageOfPlace(*places.dailyPlace)) + "#entry-" + id,
                         "Place " + std::to_string(*places.dailyPlace) + " in the market of " + entry.daily) +
                    "</li>\n";
        body += "</ul>\n";
    }
    body += table(places.around, entry.id);
    // The first ten characters of an ISO time are its date.
    body += "<p class=\"submitted\">Submitted " + isoUtc(entry.submitted).substr(0, 10) + ".</p>\n";
    body += "<p>" + link(boardPath(Board::world(), pageOfPlace(entry.place)) + "#entry-" + id,
                         "See it in the whole table") +
            R"( · <a href="/">Enter another game</a></p>)" + "\n";
    // Takes entry.name and not the escaped `name`, since layout escapes the title: "A & B" would
    // otherwise show as "A &amp; B".
    return layout(entry.name + ", place " + std::to_string(entry.place), body);
}

// The refused code is shown again in the form, so nothing has to be typed twice. Both the reason
// and the code are escaped on their way into the page.
std::string refusedPage(std::string_view reason, std::string_view code)
{
    std::string body = "<h1>That code was not taken</h1>\n<p class=\"reason\">" + escapeHtml(reason) +
                       "</p>\n<p>Copy the code again with the game's \"Code to Clipboard\" button and paste it "
                       "whole.</p>\n";
    body += codeForm(code);
    return layout("Code not taken", body);
}

// Does for replays what refusedPage does for codes, with the replay form filled in again.
std::string replayRefusedPage(std::string_view reason, std::string_view replay)
{
    std::string body = "<h1>That replay was not taken</h1>\n<p class=\"reason\">" + escapeHtml(reason) +
                       "</p>\n<p>Paste the whole file that <code>zarvok-sim --record</code> wrote, or its compact "
                       "form.</p>\n";
    body += replayForm(replay);
    return layout("Replay not taken", body);
}

std::string musicPage(std::string_view tunePath)
{
    // The download link sits inside the audio element, where only browsers without audio support
    // show it. With preload off, the browser is asked not to fetch the tune until it is played.
    const std::string body =
        "<h1>The opening tune</h1>\n"
        "<p>&ldquo;Night Market&rdquo;, by the house band: the tune that plays while Zarvok's warning shows, "
        "a reed lead over a walking bass and drums, eight bars long.</p>\n"
        "<p><audio controls preload=\"none\" src=\"" +
        escapeHtml(tunePath) +
        "\">Your browser cannot play it here: <a href=\"" + escapeHtml(tunePath) +
        "\">download the tune</a>.</audio></p>\n"
        "<p>Music and arrangement: the house band. Played by the game's own synthesizer, which makes every sound "
        "of Zarvok from its notes when the game is built.</p>\n"
        "<p><a href=\"/\">Back to the world table</a></p>\n";
    return layout("The opening tune", body);
}

// Takes plain text for both arguments: markup in them is shown as text and not applied.
std::string messagePage(std::string_view heading, std::string_view message)
{
    const std::string body = "<h1>" + escapeHtml(heading) + "</h1>\n<p>" + escapeHtml(message) +
                             "</p>\n<p><a href=\"/\">Back to the world table</a></p>\n";
    return layout(heading, body);
}

} // namespace zarvok::site
