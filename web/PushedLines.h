#pragma once

#include "sim/Runner.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok::web {

// Command lines handed over by the page while the runner plays: read as a
// script file is read (split at line feeds, blanks around a line dropped,
// blank lines and comments skipped). When none is waiting, the transcript so
// far is flushed and `wait` runs until more lines come or the input ends.
class PushedLines : public sim::LineSource {
public:
    PushedLines(sim::Transcript& out, void (*wait)()) : out_(out), wait_(wait) {}

    // Queues the lines of `text`; a last line needs no line feed.
    void push(std::string_view text);
    // No more lines come: the runner closes what is open and ends.
    void end() { ended_ = true; }
    std::optional<std::string> next(sim::Window asking) override;

private:
    sim::Transcript& out_;
    void (*wait_)();
    std::deque<std::string> lines_;
    bool ended_ = false;
};

} // namespace zarvok::web
