#include "site/Pages.h"

#include "rules/Format.h"
#include "site/Banner.h"
#include "site/Html.h"
#include "site/Timestamp.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zarvok::site {

namespace {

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
</header>
<main>
)";
    page += body;
    page += R"(</main>
<footer>Scores come from the High Score Codes of Zarvok players everywhere.</footer>
</body>
</html>
)";
    return page;
}

std::string form(std::string_view code)
{
    std::string html = R"(<form class="submit" method="post" action="/submit">
<label for="code">Made the top 50? Paste the High Score Code from the game's High Scores window:</label>
<textarea id="code" name="code" rows="3" required spellcheck="false" autocomplete="off" autocapitalize="characters">)";
    html += escapeHtml(code);
    html += "</textarea>\n<button type=\"submit\">Show the world</button>\n</form>\n";
    return html;
}

// The top three places wear the colours of their medals.
constexpr std::array<std::string_view, 3> medals{"gold", "silver", "bronze"};

std::optional<std::string_view> medalOf(std::int64_t place)
{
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

std::string row(const Entry& entry, bool mine)
{
    const std::string id = std::to_string(entry.id);
    std::string classes = mine ? "mine" : "";
    if (const auto medal = medalOf(entry.place)) {
        if (!classes.empty())
            classes += ' ';
        classes += *medal;
    }
    std::string html = classes.empty() ? R"(<tr id="entry-)" : R"(<tr class=")" + classes + R"(" id="entry-)";
    html += id + R"(">)" + placeCell(entry.place) + R"(<td class="num">)" +
            formatMoney(entry.score) + R"(</td><td class="name"><a href="/entries/)" + id + R"(">)" +
            escapeHtml(entry.name) + "</a></td><td>" + escapeHtml(entry.rank) + R"(</td><td class="num">)" +
            std::to_string(entry.days) + "</td></tr>\n";
    return html;
}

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

std::string pageLink(std::int64_t number, std::string_view text)
{
    return R"(<a href="/?page=)" + std::to_string(number) + R"(">)" + std::string(text) + "</a>";
}

} // namespace

std::int64_t pageOfPlace(std::int64_t place)
{
    return place < 1 ? 1 : (place - 1) / rowsPerPage + 1;
}

std::int64_t pageCount(std::int64_t total)
{
    return std::max<std::int64_t>(1, pageOfPlace(total));
}

std::string tablePage(const TablePage& page, std::int64_t number)
{
    const std::int64_t pages = pageCount(page.total);
    std::string body = form("");
    body += "<h1>World table</h1>\n";
    if (page.total == 0) {
        body += "<p class=\"empty\">No codes yet. Be the first!</p>\n";
        return layout("World table", body);
    }
    body += "<p class=\"count\">" + formatMoney(page.total) + (page.total == 1 ? " entry" : " entries") + "</p>\n";
    body += table(page, 0);
    body += "<nav class=\"pages\">";
    if (number > 1)
        body += pageLink(number - 1, "&larr; Higher") + " ";
    body += "<span>Page " + std::to_string(number) + " of " + std::to_string(pages) + "</span>";
    if (number < pages) {
        body += ' ';
        body += pageLink(number + 1, "Lower &rarr;");
    }
    body += "</nav>\n";
    return layout(number == 1 ? "World table" : "World table, page " + std::to_string(number), body);
}

std::string pastEndPage(std::int64_t pages)
{
    const std::string body = "<h1>No such page</h1>\n<p>The table has " + std::to_string(pages) +
                             (pages == 1 ? " page" : " pages") + ". " + pageLink(pages, "Go to the last page") +
                             ".</p>\n";
    return layout("No such page", body);
}

std::string entryPage(const Entry& entry, const TablePage& around)
{
    const std::string name = escapeHtml(entry.name);
    std::string body = "<h1>Place " + std::to_string(entry.place) + " in the world</h1>\n";
    body += "<p class=\"summary\"><strong>" + name + "</strong>, " + escapeHtml(entry.rank) + ", ended with $" +
            formatMoney(entry.score) + " after " + std::to_string(entry.days) +
            (entry.days == 1 ? " day" : " days") + ".</p>\n";
    body += table(around, entry.id);
    body += "<p class=\"submitted\">Submitted " + isoUtc(entry.submitted).substr(0, 10) + ".</p>\n";
    body += "<p>" + std::string(R"(<a href="/?page=)") + std::to_string(pageOfPlace(entry.place)) + "#entry-" +
            std::to_string(entry.id) + R"(">See it in the whole table</a> · <a href="/">Enter another code</a></p>)" +
            "\n";
    return layout(entry.name + ", place " + std::to_string(entry.place), body);
}

std::string refusedPage(std::string_view reason, std::string_view code)
{
    std::string body = "<h1>That code was not taken</h1>\n<p class=\"reason\">" + escapeHtml(reason) +
                       "</p>\n<p>Copy the code again with the game's \"Code to Clipboard\" button and paste it "
                       "whole.</p>\n";
    body += form(code);
    return layout("Code not taken", body);
}

std::string messagePage(std::string_view heading, std::string_view message)
{
    const std::string body = "<h1>" + escapeHtml(heading) + "</h1>\n<p>" + escapeHtml(message) +
                             "</p>\n<p><a href=\"/\">Back to the world table</a></p>\n";
    return layout(heading, body);
}

} // namespace zarvok::site
