// zarvok-site: the world's table of High Score Codes. See site/README.md.
#include "site/DataFolder.h"
#include "site/Site.h"
#include "site/SiteOptions.h"
#include "site/StopSignals.h"
#include "site/Store.h"

#include <iostream>
#include <vector>

namespace {

using namespace zarvok::site;

int changeVisibility(Store& store, const Visibility& visibility)
{
    if (!store.setHidden(visibility.id, visibility.hidden)) {
        std::cerr << "zarvok-site: there is no entry " << visibility.id << "\n";
        return 1;
    }
    std::cout << "entry " << visibility.id << (visibility.hidden ? " hidden" : " shown") << "\n";
    return 0;
}

int serve(Store& store, const SiteOptions& options)
{
    Site site(store, options.submitRate);
    StopSignals signals([&site] { site.stop(); });
    const auto port = site.bind(options.host, options.port);
    if (!port) {
        std::cerr << "zarvok-site: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    const bool ipv6 = options.host.find(':') != std::string::npos;
    std::cout << "zarvok-site: serving http://" << (ipv6 ? "[" + options.host + "]" : options.host) << ":" << *port
              << "/" << std::endl;
    if (!site.run()) {
        std::cerr << "zarvok-site: the server stopped on an error\n";
        return 1;
    }
    std::cout << "zarvok-site: stopped" << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = parseOptions(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "zarvok-site: " << error->message << "\n" << usage;
        return 2;
    }
    const auto& options = std::get<SiteOptions>(parsed);
    try {
        const std::string database =
            options.database.empty() ? "sqlite:" + defaultDatabaseFile().string() : options.database;
        const auto store = openStore(database, options.visibility ? 1 : workerCount());
        return options.visibility ? changeVisibility(*store, *options.visibility) : serve(*store, options);
    } catch (const std::exception& error) {
        std::cerr << "zarvok-site: " << error.what() << "\n";
        return 1;
    }
}
