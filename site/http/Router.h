#pragma once

#include "site/http/Method.h"
#include "site/http/Request.h"
#include "site/http/Response.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::site::http {

// Makes the answer to one request. An exception it throws is answered 500.
using Handler = std::function<Response(const Request&)>;

struct RouteOptions {
    // The handler may wait (on a database, say): it runs on the server's blocking threads, never on those serving
    // connections.
    bool blocking = false;
    // The largest body the route takes, in bytes; a larger one is answered 413 unread.
    std::size_t bodyLimit = 4096;
};

// Which handler answers a request, by method and path. A path is exact, or ends with '*' to take any rest:
// "/entries/*" matches "/entries/" and every path that starts with it. An exact path wins, then the longest rest.
class Router {
public:
    // Throws std::invalid_argument for Method::Other, a path not starting with '/', or a method and path taken.
    void add(Method method, std::string path, Handler handler, RouteOptions options = {});
    // Answers the paths no route has; without one, the server answers its own 404.
    void setNotFound(Handler handler);

    // Where a request goes: a handler with its route's options; or none, with the path's methods in `allow`
    // (a known path asked with another method) or an empty `allow` (an unknown path and no not-found handler).
    // HEAD goes to a GET route when the path has no HEAD route of its own.
    struct Match {
        const Handler* handler = nullptr;
        RouteOptions options;
        std::string_view allow;
    };
    Match match(Method method, std::string_view path) const;

private:
    struct Route {
        Method method;
        Handler handler;
        RouteOptions options;
    };
    // The routes of one path, and their methods as an Allow header lists them.
    struct PathRoutes {
        std::vector<Route> routes;
        std::string allow;
    };

    const PathRoutes* routesFor(std::string_view path) const;

    std::map<std::string, PathRoutes, std::less<>> exact_;
    // Keyed by the path before its '*', in falling order: the first one a path starts with is its longest.
    std::map<std::string, PathRoutes, std::greater<>> prefixes_;
    Handler notFound_;
};

} // namespace zarvok::site::http
