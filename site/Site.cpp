/*
 * Connects the site's addresses to the table, the submissions and the store, as JSON under /api/
 * and as HTML pages elsewhere. siteRoutes builds the router; dressServer sets the default headers
 * and error answers of the server around it. A submitted game passes through storeWrite to the
 * submissions, whose SubmissionAnswer becomes JSON in apiAnswer and a redirect or a page in
 * formAnswer. Reads go to the table, and a replay is fetched from the store once the table has
 * shown its entry to be verified. Handlers capture references, so what SiteParts names must
 * outlive the router.
 */
#include "site/Site.h"

#include "replay/Replay.h"
#include "site/Banner.h"
#include "site/EmbeddedFiles.h"
#include "site/EntryJson.h"
#include "site/Pages.h"
#include "site/PlayRoutes.h"
#include "site/ReplayLimits.h"
#include "site/Windows1252.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <iostream>

namespace zarvok::site {

namespace {

using http::Method;
using http::Request;
using http::Response;

// pageAnswer's refusal spells this bound out as text, so the two change together.
constexpr std::int64_t largestApiLimit = 100;
constexpr std::int64_t defaultApiLimit = 50;
// Counted on each side: with the entry itself its page shows up to 11 rows.
constexpr std::int64_t placesAroundEntry = 5;
constexpr std::chrono::milliseconds readinessDeadline{1000};
constexpr std::string_view retryAfterSeconds = "5";

// A whole decimal number from 0 up, or none.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops early, " 12" and "+12" do not parse, a value
    // past 64 bits sets the error, and "-1" parses but is below 0. Leading zeros pass, so "007" is
    // 7.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0)
        return std::nullopt;
    return value;
}

Response json(int status, const nlohmann::json& body)
{
    // dump throws on invalid UTF-8 by default; with `replace` a bad byte becomes U+FFFD and the
    // answer still goes out, on a single line.
    return Response::json(status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Response jsonError(int status, std::string_view message)
{
    return json(status, {{"error", message}});
}

Response file(std::string_view bytes, std::string_view type, std::string_view caching)
{
    return Response{200, std::string(type), std::string(bytes), {{"Cache-Control", std::string(caching)}}};
}

std::string_view tooManyMessage()
{
    return "Too many submissions from your address; wait a minute and try again.";
}

std::string_view hiddenMessage()
{
    return "This game's entry has been taken off the table.";
}

std::string_view notTextMessage()
{
    return "The file holds a byte that the game's code page (Windows-1252) leaves undefined; it is no replay.";
}

std::string_view unavailableMessage()
{
    return "The table cannot take games at the moment; try again in a few seconds.";
}

// Shared by the router's not-found answer and the server's error answers, for JSON and HTML alike;
// a status without a case of its own gets the general text.
std::string_view errorText(int status)
{
    switch (status) {
    case 404: return "There is nothing here.";
    case 405: return "This address does not take that method.";
    case 413: return "The request is larger than the server takes.";
    case 503: return "The server is busy; try again in a few seconds.";
    case 500: return "Something went wrong on the server.";
    default: return "The request was not understood.";
    }
}

// The id at the end of "/entries/ID".
std::optional<std::int64_t> idAfter(std::string_view path, std::string_view prefix)
{
    // The rest of the path must be a number to its end, so "/entries/12/x" and "/entries/" both
    // give none.
    return path.starts_with(prefix) ? wholeNumber(path.substr(prefix.size())) : std::nullopt;
}

// "true" or "1", "false" or "0"; none for anything else. Absent: false.
std::optional<bool> flag(const std::optional<std::string>& text)
{
    // An absent flag counts as false, while a malformed one gives none, so that callers can refuse
    // "verified=maybe" instead of showing the wrong board.
    if (!text || *text == "false" || *text == "0")
        return false;
    if (*text == "true" || *text == "1")
        return true;
    return std::nullopt;
}

// The daily board of the date at the end of `path`, or none when it is no date.
std::optional<Board> dailyAfter(std::string_view path, std::string_view prefix)
{
    // The date is checked before the board is made, so a Board::daily built here holds a text that
    // isDate accepted.
    if (!path.starts_with(prefix) || !replay::isDate(path.substr(prefix.size())))
        return std::nullopt;
    return Board::daily(std::string(path.substr(prefix.size())));
}

// {"total", "entries"} of a board from the request's offset and limit.
Response pageAnswer(const Table& table, const Board& board, const Request& request)
{
    const auto offsetText = request.parameter("offset");
    const auto limitText = request.parameter("limit");
    // An absent parameter takes its default, but one that is present and malformed gives none and
    // is refused below, so a client's typing error does not pass for the first page.
    const auto offset = offsetText ? wholeNumber(*offsetText) : std::optional<std::int64_t>(0);
    const auto limit = limitText ? wholeNumber(*limitText) : std::optional<std::int64_t>(defaultApiLimit);
    if (!offset)
        return jsonError(400, "The offset must be a whole number from 0 up.");
    // A limit of 0 is allowed. One above the largest is refused, not lowered, so a client is not
    // left with fewer entries than it asked for without knowing.
    if (!limit || *limit > largestApiLimit)
        return jsonError(400, "The limit must be a whole number from 0 to 100.");
    return json(200, pageJson(table.page(board, *offset, *limit)));
}

// A visible verified entry's replay in the text form, in the game's code page; the store holds the compact form.
std::optional<std::string> verifiedReplayText(const Table& table, Store& store, std::int64_t id)
{
    const auto entry = table.entry(id);
    // The store is asked only after the table has shown the entry and it is verified; an unknown
    // id or an unverified entry ends here as none.
    const auto compact = entry && entry->verified ? store.replayOf(id) : std::nullopt;
    if (!compact)
        return std::nullopt;
    const auto parsed = replay::parse(*compact);
    // A stored form that does not parse is treated like an absent replay, so the callers answer
    // 404 for it.
    if (!std::holds_alternative<replay::Replay>(parsed))
        return std::nullopt;
    return replay::toText(std::get<replay::Replay>(parsed));
}

Response apiAnswer(const SubmissionAnswer& answer)
{
    // 201 tells the client that its game made a new entry, 200 that the entry was there already;
    // the body has the same form in both cases.
    if (const auto* placed = std::get_if<Placed>(&answer))
        return json(placed->added ? 201 : 200, entryJson(placed->entry));
    if (const auto* refused = std::get_if<NotTaken>(&answer))
        return jsonError(400, refused->reason);
    if (std::holds_alternative<TakenOff>(answer))
        return jsonError(403, hiddenMessage());
    // What is left once the three cases above are ruled out is the spent budget. An alternative
    // added to SubmissionAnswer would land here too, as it would at the end of formAnswer.
    return jsonError(429, tooManyMessage());
}

// A placed game's page; otherwise a page of why not, `refused` rendering a refusal.
template <class RefusedPage>
Response formAnswer(const SubmissionAnswer& answer, RefusedPage refused)
{
    // 303 makes the browser fetch the entry's page with GET, so reloading that page does not post
    // the game again.
    if (const auto* placed = std::get_if<Placed>(&answer)) {
        Response seeOther = Response::html(303, "");
        seeOther.headers.emplace_back("Location", "/entries/" + std::to_string(placed->entry.id));
        return seeOther;
    }
    // The caller supplies the rendering because a refusal shows its own form again, for a code or
    // for a replay, with what was sent; the other outcomes read the same for both.
    if (const auto* notTaken = std::get_if<NotTaken>(&answer))
        return Response::html(400, refused(notTaken->reason));
    if (std::holds_alternative<TakenOff>(answer))
        return Response::html(403, messagePage("Taken off the table", hiddenMessage()));
    return Response::html(429, messagePage("Slow down", tooManyMessage()));
}

// A store that cannot take a write now is the client's to retry, not a fault.
template <class Handler>
http::Handler storeWrite(Handler handler, bool api)
{
    // Catches StoreUnavailable alone; other exceptions pass through to whoever called the handler.
    // The reason goes to the log, while the client gets a general text and a time to retry after.
    // `api` chooses JSON or a page, to match the route being wrapped.
    return [handler = std::move(handler), api](const Request& request) {
        try {
            return handler(request);
        } catch (const StoreUnavailable& error) {
            std::cerr << "zarvok-site: " << request.path << ": " << error.what() << "\n";
            Response response = api ? jsonError(503, unavailableMessage())
                                    : Response::html(503, messagePage("Try again soon", unavailableMessage()));
            response.headers.emplace_back("Retry-After", retryAfterSeconds);
            return response;
        }
    };
}

void addApi(http::Router& router, const SiteParts& parts)
{
    router.add(Method::Post, "/api/codes",
               storeWrite(
                   [&submissions = parts.submissions](const Request& request) {
                       // With exceptions turned off, a malformed body comes back as a discarded
                       // value to test for, not as a throw.
                       const auto body = nlohmann::json::parse(request.body, nullptr, false);
                       if (body.is_discarded())
                           return jsonError(400, "The body is not JSON.");
                       // The order matters: contains holds for objects alone, and operator[] on a
                       // const value requires the key to be there. A non-text code is refused
                       // here, as get<std::string> would throw on it.
                       if (!body.is_object() || !body.contains("code") || !body["code"].is_string())
                           return jsonError(400, "The body needs a \"code\" text.");
                       return apiAnswer(submissions.submit(body["code"].get<std::string>(), request.client));
                   },
                   true),
               {.blocking = true});

    // Played again on the blocking threads: the connections' threads never wait on a game.
    router.add(Method::Post, "/api/replays",
               storeWrite(
                   [&submissions = parts.submissions](const Request& request) {
                       // The same checks in the same order as for /api/codes; the route differs in
                       // the field it reads and in its larger body limit.
                       const auto body = nlohmann::json::parse(request.body, nullptr, false);
                       if (body.is_discarded())
                           return jsonError(400, "The body is not JSON.");
                       if (!body.is_object() || !body.contains("replay") || !body["replay"].is_string())
                           return jsonError(400, "The body needs a \"replay\" text.");
                       return apiAnswer(
                           submissions.submitReplay(body["replay"].get<std::string>(), request.client));
                   },
                   true),
               {.blocking = true, .bodyLimit = replayJsonLimit});

    // For the browser edition's player of a game: the text form, its names in UTF-8 as JSON carries them.
    router.add(
        Method::Get, "/api/replays/*",
        [&table = parts.table, &store = parts.store](const Request& request) {
            const auto id = idAfter(request.path, "/api/replays/");
            const auto text = id ? verifiedReplayText(table, store, *id) : std::nullopt;
            // Each step passes none along, so a malformed id, an unverified entry and a text that
            // does not convert all end in the one 404 below.
            const auto utf8 = text ? windows1252ToUtf8(*text) : std::nullopt;
            if (!utf8)
                return jsonError(404, "There is no such verified entry.");
            // Reading *id needs no test of its own: utf8 is set only when the id was read.
            return json(200, {{"id", *id}, {"replay", *utf8}});
        },
        {.blocking = true});

    router.add(Method::Get, "/api/scores", [&table = parts.table](const Request& request) {
        const auto verified = flag(request.parameter("verified"));
        if (!verified)
            return jsonError(400, "verified must be true or false.");
        // The flag picks between two boards, and pageAnswer treats them alike; totals and offsets
        // then count within the chosen board.
        return pageAnswer(table, *verified ? Board::verified() : Board::world(), request);
    });

    router.add(Method::Get, "/api/daily/*", [&table = parts.table](const Request& request) {
        const auto board = dailyAfter(request.path, "/api/daily/");
        // A malformed date is a 404, since it is part of the address, while a bad offset or limit
        // on a valid day is a 400 from pageAnswer.
        if (!board)
            return jsonError(404, "A day's table is /api/daily/YYYY-MM-DD.");
        return pageAnswer(table, *board, request);
    });

    router.add(Method::Get, "/api/entries/*", [&table = parts.table](const Request& request) {
        const auto id = idAfter(request.path, "/api/entries/");
        const auto entry = id ? table.entry(*id) : std::nullopt;
        if (!entry)
            return jsonError(404, "There is no such entry on the table.");
        return json(200, entryJson(*entry));
    });

    // Liveness: the process serves. Nothing here waits on the table or the store.
    router.add(Method::Get, "/healthz", [](const Request&) { return Response{200, "text/plain", "ok\n", {}}; });

    // Readiness: the store answers within its deadline and can write.
    router.add(
        Method::Get, "/readyz",
        [&store = parts.store](const Request&) {
            try {
                // Success is simply the absence of a StoreError. The handler can wait as long as
                // the deadline, which is why the route is marked blocking.
                store.checkReady(readinessDeadline);
                return Response{200, "text/plain", "ready\n", {}};
            } catch (const StoreError& error) {
                // The store's own message goes to the log; the answer carries a fixed text.
                std::cerr << "zarvok-site: readiness: " << error.what() << "\n";
                return Response{503, "text/plain", "not ready: the database does not answer or cannot write\n",
                                {{"Retry-After", std::string(retryAfterSeconds)}}};
            }
        },
        {.blocking = true});
}

void addPages(http::Router& router, const SiteParts& parts)
{
    // Shared by the world, verified and daily pages. The lambdas below take it by copy, because
    // this local is gone once addPages returns while the routes live on.
    const auto boardPage = [&table = parts.table](const Board& board, const Request& request) {
        const auto asked = request.parameter("page");
        const auto number = asked ? wholeNumber(*asked) : std::optional<std::int64_t>(1);
        const std::int64_t pages = pageCount(table.total(board));
        // pageCount is at least 1, so page 1 of an empty board is shown and not refused. The upper
        // bound also keeps the multiplication below within the table's size, however large the
        // number asked for.
        if (!number || *number < 1 || *number > pages)
            return Response::html(404, pastEndPage(board, pages));
        // Pages count from 1 and offsets from 0: page 3 starts at offset 100 and holds places 101
        // to 150.
        return Response::html(200, tablePage(board, table.page(board, (*number - 1) * rowsPerPage, rowsPerPage),
                                             *number));
    };

    router.add(Method::Get, "/", [boardPage](const Request& request) {
        const auto verified = flag(request.parameter("verified"));
        // An unreadable flag is a 404 page here, where /api/scores answers 400.
        if (!verified)
            return Response::html(404, messagePage("Sorry", errorText(404)));
        return boardPage(*verified ? Board::verified() : Board::world(), request);
    });

    router.add(Method::Get, "/daily/*", [boardPage](const Request& request) {
        const auto board = dailyAfter(request.path, "/daily/");
        if (!board)
            return Response::html(404, messagePage("No such day", "A day's market is /daily/YYYY-MM-DD."));
        return boardPage(*board, request);
    });

    router.add(Method::Get, "/entries/*", [&table = parts.table](const Request& request) {
        const auto id = idAfter(request.path, "/entries/");
        auto entry = id ? table.entry(*id) : std::nullopt;
        if (!entry)
            return Response::html(404, messagePage("No such entry", "There is no such entry on the table."));
        // The entry's place on another board, or none if that board does not hold it; entry->place
        // itself is the world place.
        const auto placeOn = [&](const Board& board) -> std::optional<std::int64_t> {
            const auto onBoard = table.entry(board, entry->id);
            return onBoard ? std::optional(onBoard->place) : std::nullopt;
        };
        // Place 8 gives offset 2 and so places 3 to 13, five on each side. Near the top the offset
        // stops at 0: place 3 gives places 1 to 11, with the entry no longer in the middle.
        const std::int64_t first = std::max<std::int64_t>(0, entry->place - 1 - placesAroundEntry);
        EntryPlaces places{*entry, table.page(first, 2 * placesAroundEntry + 1), std::nullopt, std::nullopt};
        // The two places are looked up independently, and a place not looked up stays none.
        if (entry->verified)
            places.verifiedPlace = placeOn(Board::verified());
        if (!entry->daily.empty())
            places.dailyPlace = placeOn(Board::daily(entry->daily));
        return Response::html(200, entryPage(places));
    });

    // The text form, as a file that zarvok-sim --replay plays.
    router.add(
        Method::Get, "/replays/*",
        [&table = parts.table, &store = parts.store](const Request& request) {
            const auto id = idAfter(request.path, "/replays/");
            const auto text = id ? verifiedReplayText(table, store, *id) : std::nullopt;
            if (!text)
                return Response::html(404, messagePage("No such replay", "There is no such verified entry."));
            // The text goes out in the game's code page without conversion, so the charset has to
            // say so; /api/replays sends the same replay as UTF-8.
            return Response{200,
                            "text/plain; charset=windows-1252",
                            *text,
                            {{"Content-Disposition", "attachment; filename=\"zarvok-" + std::to_string(*id) +
                                                         ".replay\""}}};
        },
        {.blocking = true});

    router.add(Method::Post, "/submit",
               storeWrite(
                   [&submissions = parts.submissions](const Request& request) {
                       // A missing field is submitted as an empty code, so that the refusal comes
                       // from the submissions and not from a check here.
                       const std::string pasted = request.formField("code").value_or("");
                       // The lambda may hold `pasted` by reference because formAnswer calls it
                       // before returning.
                       return formAnswer(submissions.submit(pasted, request.client),
                                         [&](std::string_view reason) { return refusedPage(reason, pasted); });
                   },
                   false),
               {.blocking = true});

    router.add(Method::Post, "/submit/replay",
               storeWrite(
                   [&submissions = parts.submissions](const Request& request) {
                       // A chosen file is the replay's bytes, in the game's code page, unless a byte order
                       // mark says it is UTF-8 text; the box holds text.
                       const std::string file = request.formField("replay-file").value_or("");
                       // A file with the mark is taken as it is, mark included; converting it
                       // would turn each UTF-8 byte above ASCII into a character of its own.
                       const auto fileText = file.starts_with(replay::utf8ByteOrderMark) ? std::optional(file)
                                                                                 : windows1252ToUtf8(file);
                       // Bytes that cannot be turned into text cannot be shown in the box, so the
                       // form comes back empty.
                       if (!fileText)
                           return Response::html(400, replayRefusedPage(notTextMessage(), ""));
                       // A file with content wins over the box; the box is read only when no file
                       // was chosen or the file is empty. `pasted` is also what a refusal puts
                       // back into the form, so a refused file reappears there as text.
                       const std::string pasted = file.empty() ? request.formField("replay").value_or("") : *fileText;
                       const auto refused = [&](std::string_view reason) { return replayRefusedPage(reason, pasted); };
                       return formAnswer(submissions.submitReplay(pasted, request.client), refused);
                   },
                   false),
               {.blocking = true, .bodyLimit = replayFormLimit});
}

void addFiles(http::Router& router)
{
    // A changed stylesheet, icon or tune can take up to a day to reach a browser that has the old
    // one, as their addresses stay the same.
    constexpr std::string_view aDay = "public, max-age=86400";
    router.add(Method::Get, "/site.css",
               [aDay](const Request&) { return file(stylesheet(), "text/css; charset=utf-8", aDay); });
    router.add(Method::Get, "/favicon.ico", [aDay](const Request&) { return file(appIcon(), "image/x-icon", aDay); });
    // One constant for the page's link and the route that serves the tune, so the two cannot drift
    // apart.
    constexpr std::string_view tunePath = "/music/night-market.wav";
    router.add(Method::Get, "/music", [tunePath](const Request&) { return Response::html(200, musicPage(tunePath)); });
    router.add(Method::Get, std::string(tunePath),
               [aDay](const Request&) { return file(openingTune(), "audio/wav", aDay); });
    // Kept for a year without asking again, so a changed banner needs a new path from bannerPath
    // to be seen.
    router.add(Method::Get, bannerPath(), [](const Request&) {
        return file(bannerPng(), "image/png", "public, max-age=31536000, immutable");
    });
}

} // namespace

http::Router siteRoutes(const SiteParts& parts)
{
    http::Router router;
    addApi(router, parts);
    addPages(router, parts);
    addFiles(router);
    // parts.play may be null, in which case the addresses under /play answer that the browser
    // edition is not installed.
    addPlayRoutes(router, parts.play);
    // Clients of the API get JSON even for an address that does not exist, so they need not handle
    // an HTML body.
    router.setNotFound([](const Request& request) {
        return request.path.starts_with("/api/") ? jsonError(404, errorText(404))
                                                 : Response::html(404, messagePage("Sorry", errorText(404)));
    });
    return router;
}

void dressServer(http::ServerOptions& options)
{
    // Pages load nothing from elsewhere, run no script and post only here. The browser edition's answers set a
    // policy of their own (playPolicy), which takes this one's place.
    options.defaultHeaders = {
        {"Content-Security-Policy",
         "default-src 'none'; img-src 'self'; style-src 'self'; media-src 'self'; form-action 'self'; "
         "base-uri 'none'; "
         "frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
    };
    options.errorResponse = [](int status, const Request* request) {
        // The request is null when the error has none to go with, and the answer is then a page,
        // as the path that would choose JSON is not known.
        const bool api = request && request->path.starts_with("/api/");
        Response response =
            api ? jsonError(status, errorText(status)) : Response::html(status, messagePage("Sorry", errorText(status)));
        // Gives a busy server's 503 the same waiting time as the ones storeWrite and /readyz send.
        if (status == 503)
            response.headers.emplace_back("Retry-After", retryAfterSeconds);
        return response;
    };
}

} // namespace zarvok::site
