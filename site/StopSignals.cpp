#include "site/StopSignals.h"

#include <chrono>
#include <ctime>

namespace zarvok::site {

StopSignals::StopSignals(std::function<void()> onStop)
{
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGTERM);
    sigaddset(&signals_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    waiter_ = std::jthread([this, onStop = std::move(onStop)](std::stop_token stopping) {
        // Wakes now and then to see whether the program ends for another reason.
        const timespec wake{0, 200'000'000};
        while (!stopping.stop_requested()) {
            if (sigtimedwait(&signals_, nullptr, &wake) > 0) {
                onStop();
                return;
            }
        }
    });
}

} // namespace zarvok::site
