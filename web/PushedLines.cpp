/*
 * Cuts pushed text into a queue of raw lines and hands out one command per call; blank lines and
 * comments are dropped on the way out, not on the way in.
 */
#include "web/PushedLines.h"

#include "sim/CommandLine.h"

namespace zarvok::web {

void PushedLines::push(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        lines_.emplace_back(text.substr(0, feed));
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
}

std::optional<std::string> PushedLines::next(sim::Window)
{
    for (;;) {
        // Checked again after each wait, which may return with nothing queued. The end counts only
        // once the queue is empty, so lines pushed before it are still played.
        while (lines_.empty()) {
            if (ended_)
                return std::nullopt;
            out_.flush();
            wait_();
        }
        const std::string line = std::move(lines_.front());
        lines_.pop_front();
        const std::string_view command = sim::trim(line);
        if (!command.empty() && command.front() != '#')
            return std::string(command);
    }
}

} // namespace zarvok::web
