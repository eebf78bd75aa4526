// zarvok-site: the world's table of High Score Codes. See site/README.md.
#include "site/DataFolder.h"
#include "site/Import.h"
#include "site/PlayFolder.h"
#include "site/RateLimiter.h"
#include "site/Site.h"
#include "site/SiteOptions.h"
#include "site/StopSignals.h"
#include "site/Timestamp.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace zarvok::site;

// A stop asked for by a signal, before or after the server exists.
class StopRequest {
public:
    // The flag is set even with no server attached, so a stop that arrives during start-up is kept
    // and attach reports it later. Calling stop() under the mutex means detach cannot return while
    // that call is still using the server.
    void request()
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
        if (server_)
            server_->stop();
    }
    // False when a stop came first.
    bool attach(http::Server& server)
    {
        std::lock_guard lock(mutex_);
        // The pointer is stored even when a stop came first, so the caller detaches in either
        // case.
        server_ = &server;
        return !requested_;
    }
    void detach()
    {
        std::lock_guard lock(mutex_);
        server_ = nullptr;
    }

private:
    // Guards both fields below, which the signal callback and the serving thread share.
    std::mutex mutex_;
    bool requested_ = false;
    // Not owned: it points to a local of serve, and is null before attach and after detach.
    http::Server* server_ = nullptr;
};

int changeVisibility(Store& store, const Visibility& visibility)
{
    if (!store.setHidden(visibility.id, visibility.hidden)) {
        std::cerr << "zarvok-site: there is no entry " << visibility.id << "\n";
        return 1;
    }
    std::cout << "entry " << visibility.id << (visibility.hidden ? " hidden" : " shown") << "\n";
    return 0;
}

// The status is 1 only when the file cannot be opened. Refused lines are listed with their reasons
// and still give 0.
int importFile(Store& store, const Import& import)
{
    std::ifstream codes(import.file, std::ios::binary);
    if (!codes) {
        std::cerr << "zarvok-site: cannot read " << import.file << "\n";
        return 1;
    }
    // The time is taken once, so the whole import is given the same moment.
    const ImportReport report = importCodes(store, codes, secondsNow());
    std::cout << report.taken << " taken, " << report.alreadyThere << " already there, " << report.refused.size()
              << " refused\n";
    for (const ImportedLine& line : report.refused)
        std::cout << "line " << line.line << ": " << line.reason << "\n";
    return 0;
}

// Every connection is a file; the usual soft limit of 1,024 would refuse
// clients long before the server's own connection cap.
void raiseOpenFileLimit()
{
    // Raising the soft limit as far as the hard one needs no privilege. A failure is ignored: the
    // server then starts with the limit it has.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string shownAddress(const std::string& host, int port)
{
    const bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

int serve(Store& store, const SiteOptions& options, StopRequest& stop)
{
    // Declared out here because accessLog may point to it for as long as the server runs. An empty
    // option leaves accessLog null.
    std::ofstream logFile;
    std::ostream* accessLog = nullptr;
    if (options.accessLog == "-") {
        accessLog = &std::cout;
    } else if (!options.accessLog.empty()) {
        logFile.open(options.accessLog, std::ios::app);
        if (!logFile) {
            std::cerr << "zarvok-site: cannot write the access log " << options.accessLog << "\n";
            return 1;
        }
        accessLog = &logFile;
    }

    // Read whole before serving: a folder that cannot be read stops the start, not a visitor.
    std::optional<PlayFolder> play;
    if (!options.play.empty())
        play = PlayFolder::read(options.play);

    raiseOpenFileLimit();
    // Locals end in reverse order, so the table, the budgets and the submissions must stand above
    // the server, whose routes are built on them.
    Table table(store);
    table.follow();
    RateLimiter localBudget(options.submitRate);
    // The store's budget is preferred when it offers one; otherwise this process counts alone. The
    // cast gives both arms of the choice below one type.
    const auto sharedBudget = store.sharedBudget(options.submitRate);
    Submissions submissions(store, table, sharedBudget ? *sharedBudget : static_cast<SubmitBudget&>(localBudget));

    http::ServerOptions serverOptions;
    serverOptions.host = options.host;
    serverOptions.port = options.port;
    // Zero or less keeps the server's own default.
    if (options.workers > 0)
        serverOptions.threads = static_cast<std::size_t>(options.workers);
    // Writers wait on the store's group commit; a few per connection keep every batch full.
    serverOptions.blockingThreads = 4 * static_cast<std::size_t>(options.dbConnections);
    serverOptions.trustedProxies = options.trustedProxies;
    serverOptions.accessLog = accessLog;
    dressServer(serverOptions);

    http::Server server(siteRoutes({table, submissions, store, play ? &*play : nullptr}), serverOptions);
    // The address printed below uses the port that bind returns, not the one asked for.
    const auto port = server.bind();
    if (!port) {
        std::cerr << "zarvok-site: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    std::cout << "zarvok-site: serving " << shownAddress(options.host, *port) << " (" << table.total()
              << " entries)" << std::endl;
    // When a stop came during start-up, run is skipped and the program ends normally with status
    // 0.
    if (stop.attach(server))
        server.run();
    // Must come before the server is destroyed at the end of this function, so that a later signal
    // finds no pointer to it.
    stop.detach();
    std::cout << "zarvok-site: stopped" << std::endl;
    return 0;
}

} // namespace

// Exit status 2 means wrong usage and 1 a failure, exceptions caught below included. The hide/show
// and import commands finish without starting a server.
int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = parseOptions(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "zarvok-site: " << error->message << "\n" << usage;
        return 2;
    }
    const auto& options = std::get<SiteOptions>(parsed);
    // Stands before the signals, whose callback refers to it, and so outlives them.
    StopRequest stop;
    // Before any other thread, so that every thread leaves the signals to it.
    StopSignals signals([&stop] { stop.request(); });
    try {
        const std::string database =
            options.database.empty() ? "sqlite:" + defaultDatabaseFile().string() : options.database;
        const auto store = openStore(database, StoreOptions{.connections = static_cast<std::size_t>(options.dbConnections)});
        if (const auto* visibility = std::get_if<Visibility>(&options.command))
            return changeVisibility(*store, *visibility);
        if (const auto* import = std::get_if<Import>(&options.command))
            return importFile(*store, *import);
        return serve(*store, options, stop);
    } catch (const std::exception& error) {
        std::cerr << "zarvok-site: " << error.what() << "\n";
        return 1;
    }
}
