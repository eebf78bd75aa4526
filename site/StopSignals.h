#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace zarvok::site {

// Turns SIGTERM and SIGINT into a call of `onStop` on a thread of its own,
// where it may take locks (a signal handler may not). Construct it before
// any other thread starts, so that every thread inherits the blocked signals.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    sigset_t signals_{};
    std::jthread waiter_;
};

} // namespace zarvok::site
