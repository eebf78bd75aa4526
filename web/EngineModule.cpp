// The engine in WebAssembly: one game at a time, played by the runner exactly
// as zarvok-sim plays a script, with its lines handed over by the page
// (engine-api.js wraps these exports). While the runner waits for a line it
// sleeps through Asyncify, so the engine and the runner stay as they are.
// Beside the transcript, the page hears the windows' events and gets the
// game's replay and the high-score table to keep.

#include "mainwindow/Placement.h"
#include "replay/Replay.h"
#include "rules/Format.h"
#include "scores/HighScores.h"
#include "sim/Recorder.h"
#include "sim/Runner.h"
#include "sim/ScoresFile.h"
#include "sim/TextPorts.h"
#include "trading/QuantityPrompt.h"
#include "web/EventStream.h"
#include "web/MemoryFile.h"
#include "web/PageChart.h"
#include "web/PageMirror.h"
#include "web/PushedLines.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Parks the runner until engine-api.js wakes it with more lines or the end.
EM_JS(void, zarvok_wait_for_lines, (), { Asyncify.handleSleep(function(wakeUp) { Module.resumeEngine = wakeUp; }); });

namespace {

using namespace zarvok;

// What the page hands over before a game: the table it keeps, the day whose
// market to open with, the name for a replay the table asked none.
struct Setup {
    std::string table;
    std::string daily;
    std::string name;
};

// A game from its seed to the end of its input, with the high-score table the
// page keeps.
struct Session {
    Session(std::uint32_t seed, const Setup& setup)
        : scores(sim::ScoresFile::fromText(setup.table)),
          recorder(setup.daily.empty() ? std::nullopt : std::optional(setup.daily), setup.name),
          runner(lines, transcript, scores, seed, &mirror)
    {
        runner.watch(recorder);
    }

    web::MemoryFile output;
    sim::Transcript transcript{output.file()};
    web::PushedLines lines{transcript, &zarvok_wait_for_lines};
    web::EventStream events;
    ChartData chart;
    // The Viewing History dialog's, a copy of the main window's when it opens.
    ChartData largeChart;
    web::PageMirror mirror{events, chart};
    sim::ScoresFile scores;
    sim::Recorder recorder;
    sim::Runner runner;
};

Setup setup;
std::string room;
// What the last call that answers text answered, its bytes until the next such call.
std::string answer;
std::string_view answered;
// Held outside the runner's stack, which sleeps between lines.
std::unique_ptr<Session> session;

const char* give(std::string text)
{
    answer = std::move(text);
    answered = answer;
    return answer.data();
}

// Before the first game, and after a watched game's replay failed to come, there is no session.
const ChartData noChart;

ChartData& chartOf(int large)
{
    return large ? session->largeChart : session->chart;
}

bool hasGame()
{
    return session != nullptr;
}

} // namespace

extern "C" {

// Room for `size` bytes handed over by the next call that takes text.
EMSCRIPTEN_KEEPALIVE char* zarvok_room(std::size_t size)
{
    room.resize(size);
    return room.data();
}

// The next game's table ("name<TAB>value" lines), from the room.
EMSCRIPTEN_KEEPALIVE void zarvok_set_table() { setup.table = room; }
// The next game's day ("YYYY-MM-DD", or empty for none), from the room.
EMSCRIPTEN_KEEPALIVE void zarvok_set_daily() { setup.daily = room; }
// The name a replay gives a game its table asked no name for, from the room.
EMSCRIPTEN_KEEPALIVE void zarvok_set_name() { setup.name = room; }

// The seed of the day in the room.
EMSCRIPTEN_KEEPALIVE std::uint32_t zarvok_daily_seed() { return replay::dailySeed(room); }

// Starts a game on `seed` and plays until the runner asks for its first line.
EMSCRIPTEN_KEEPALIVE void zarvok_play(std::uint32_t seed)
{
    session = std::make_unique<Session>(seed, setup);
    session->runner.run();
    session->transcript.flush();
}

EMSCRIPTEN_KEEPALIVE void zarvok_push_input()
{
    session->lines.push(room);
}

EMSCRIPTEN_KEEPALIVE void zarvok_end_input()
{
    session->lines.end();
}

// The transcript's bytes written since the last call; their count follows
// from zarvok_answer_size.
EMSCRIPTEN_KEEPALIVE const char* zarvok_output()
{
    answered = session->output.take();
    return answered.data();
}

// A click on row `good` of the market (list 0) or holdings (1) list; -1 clears
// the list's selection. Only between commands, with no dialog open.
EMSCRIPTEN_KEEPALIVE void zarvok_select_row(int list, int good)
{
    if (!hasGame())
        return;
    session->runner.selectRow(list ? MainList::Holdings : MainList::Market,
                              good < 0 ? std::nullopt : std::optional(good));
}

// The windows' events since the last call.
EMSCRIPTEN_KEEPALIVE const char* zarvok_events()
{
    return give(hasGame() ? session->events.take() : "");
}

// The table as it stands.
EMSCRIPTEN_KEEPALIVE const char* zarvok_table()
{
    return give(hasGame() ? session->scores.text() : setup.table);
}

// Where the documentation window's Close and text go in a client area of that
// size, as "[left,top,width,height]" twice: Close, then the text.
EMSCRIPTEN_KEEPALIVE const char* zarvok_layout_document(int width, int height, int closeWidth, int closeHeight)
{
    const DocumentLayout layout = layoutDocument(width, height, closeWidth, closeHeight);
    std::string json = "[";
    for (const ScreenRect& rect : {layout.close, layout.text}) {
        json += (json.size() > 1 ? ",[" : "[") + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                std::to_string(rect.width) + "," + std::to_string(rect.height) + "]";
    }
    return give(json + "]");
}

// Whether a game is being played (between its New Game and its end).
EMSCRIPTEN_KEEPALIVE int zarvok_game_running()
{
    return hasGame() && session->runner.game().state.inProgress ? 1 : 0;
}

// Whether OK takes the text in the room: the quantity prompt's, for at most `maximum`.
EMSCRIPTEN_KEEPALIVE int zarvok_acceptable_quantity(std::int32_t maximum)
{
    return isAcceptableQuantity(parseInt32(room), maximum) ? 1 : 0;
}

// Whether OK takes the text in the room as a high-score name.
EMSCRIPTEN_KEEPALIVE int zarvok_acceptable_name()
{
    return isAcceptableName(room) ? 1 : 0;
}

// "replay\n" and the text form of the game to send, or "none\n" and why there is none.
EMSCRIPTEN_KEEPALIVE const char* zarvok_replay()
{
    if (!hasGame())
        return give("none\nno game started");
    auto made = session->recorder.replay(session->runner.game());
    if (const auto* why = std::get_if<std::string>(&made))
        return give("none\n" + *why);
    return give("replay\n" + replay::toText(std::get<replay::Replay>(made)));
}

// What the main window's chart (`large` 0) or the Viewing History dialog's
// (1) shows on a canvas of that size.
EMSCRIPTEN_KEEPALIVE const char* zarvok_chart(int large, int width, int height)
{
    return give(web::chartJson(hasGame() ? chartOf(large) : noChart, width, height));
}

// The player chose item `item` of a chart's menu: 0 nothing, 1 a series shown, 2 zoom.
EMSCRIPTEN_KEEPALIVE int zarvok_chart_choose(int large, int item)
{
    if (!hasGame())
        return 0;
    const auto choice = chartOf(large).choose(item);
    return !choice ? 0 : *choice == ChartMenuChoice::Series ? 1 : 2;
}

EMSCRIPTEN_KEEPALIVE void zarvok_chart_select(int large, int series)
{
    if (hasGame())
        chartOf(large).select(series);
}

// The Viewing History dialog opens: its chart copies the main window's, with
// no caption over it and only the series in its menu.
EMSCRIPTEN_KEEPALIVE void zarvok_open_history()
{
    if (!hasGame())
        return;
    session->largeChart.setShowCaption(false);
    session->largeChart.setOfferZoom(false);
    session->largeChart.copyFrom(session->chart);
}

// The size of what the last call that answers text answered.
EMSCRIPTEN_KEEPALIVE std::size_t zarvok_answer_size()
{
    return answered.size();
}

} // extern "C"
