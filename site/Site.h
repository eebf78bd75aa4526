#pragma once

#include "site/RateLimiter.h"
#include "site/Store.h"

#include <httplib.h>

#include <optional>
#include <string>

namespace zarvok::site {

// How many requests run at once, and so how many database connections the
// store needs: a few per core, as workers mostly wait on the network and
// the disk.
std::size_t workerCount();

// The HTTP server: the JSON API, the HTML pages, the embedded files.
class Site {
public:
    // `submitRate`: submissions a minute per client address, 0 for no limit.
    Site(Store& store, int submitRate);

    // The port now listened on (a free one when `port` is 0); none when the
    // address cannot be bound.
    std::optional<int> bind(const std::string& host, int port);
    // Serves until stop(); requests in flight finish before it returns.
    bool run();
    // Safe to call from any thread.
    void stop();

private:
    void addApi();
    void addPages();
    void addFiles();
    void addGuards();
    bool allowSubmission(const httplib::Request& request);

    Store& store_;
    RateLimiter limiter_;
    httplib::Server server_;
};

} // namespace zarvok::site
