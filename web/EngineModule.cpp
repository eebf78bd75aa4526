// The engine in WebAssembly: one game at a time, played by the runner exactly
// as zarvok-sim plays a script, with its lines handed over by the page
// (engine-api.js wraps these exports). While the runner waits for a line it
// sleeps through Asyncify, so the engine and the runner stay as they are.

#include "sim/Runner.h"
#include "sim/ScoresFile.h"
#include "sim/TextPorts.h"
#include "web/MemoryFile.h"
#include "web/PushedLines.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Parks the runner until engine-api.js wakes it with more lines or the end.
EM_JS(void, zarvok_wait_for_lines, (), { Asyncify.handleSleep(function(wakeUp) { Module.resumeEngine = wakeUp; }); });

namespace {

using namespace zarvok;

// A game from its seed to the end of its input, with the high-score table in
// memory, as zarvok-sim runs without --scores.
struct Session {
    explicit Session(std::uint32_t seed) : runner(lines, transcript, scores, seed) {}

    web::MemoryFile output;
    sim::Transcript transcript{output.file()};
    web::PushedLines lines{transcript, &zarvok_wait_for_lines};
    sim::ScoresFile scores;
    sim::Runner runner;
    std::string incoming;
    std::string_view taken;
};

// Held outside the runner's stack, which sleeps between lines.
std::unique_ptr<Session> session;

} // namespace

extern "C" {

// Starts a game on `seed` and plays until the runner asks for its first line.
EMSCRIPTEN_KEEPALIVE void zarvok_play(std::uint32_t seed)
{
    session = std::make_unique<Session>(seed);
    session->runner.run();
    session->transcript.flush();
}

// Room for `size` bytes of command lines, handed over by zarvok_push_input.
EMSCRIPTEN_KEEPALIVE char* zarvok_input_room(std::size_t size)
{
    session->incoming.resize(size);
    return session->incoming.data();
}

EMSCRIPTEN_KEEPALIVE void zarvok_push_input()
{
    session->lines.push(session->incoming);
}

EMSCRIPTEN_KEEPALIVE void zarvok_end_input()
{
    session->lines.end();
}

// The transcript's bytes written since the last call; their count follows
// from zarvok_output_size.
EMSCRIPTEN_KEEPALIVE const char* zarvok_output()
{
    session->taken = session->output.take();
    return session->taken.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t zarvok_output_size()
{
    return session->taken.size();
}

} // extern "C"
