#include "site/http/Router.h"

#include <algorithm>
#include <stdexcept>

namespace zarvok::site::http {

void Router::add(Method method, std::string path, Handler handler, RouteOptions options)
{
    if (method == Method::Other)
        throw std::invalid_argument("a route needs a method of its own");
    if (!path.starts_with('/'))
        throw std::invalid_argument("a route's path starts with '/': " + path);
    // A new path gets an empty entry here, which cannot trip the duplicate check below, so that
    // throw leaves no entry without routes.
    PathRoutes& routes = path.ends_with('*') ? prefixes_[path.substr(0, path.size() - 1)] : exact_[path];
    if (std::ranges::any_of(routes.routes, [&](const Route& route) { return route.method == method; }))
        throw std::invalid_argument("two routes for " + std::string(methodName(method)) + " " + path);
    routes.routes.push_back({method, std::move(handler), options});
    // Listed in the order of Method, HEAD beside GET, whether or not HEAD has a route of its own.
    std::string allow;
    // GET and POST routes together give "GET, HEAD, POST".
    for (std::size_t index = 0; index < methodNames.size(); ++index) {
        const auto listed = static_cast<Method>(index);
        const bool served = std::ranges::any_of(routes.routes, [&](const Route& route) {
            return route.method == listed || (listed == Method::Head && route.method == Method::Get);
        });
        if (served)
            allow += (allow.empty() ? "" : ", ") + std::string(methodNames[index]);
    }
    routes.allow = std::move(allow);
}

void Router::setNotFound(Handler handler)
{
    notFound_ = std::move(handler);
}

const Router::PathRoutes* Router::routesFor(std::string_view path) const
{
    if (const auto exact = exact_.find(path); exact != exact_.end())
        return &exact->second;
    for (const auto& [prefix, routes] : prefixes_)
        if (path.starts_with(prefix))
            return &routes;
    return nullptr;
}

Router::Match Router::match(Method method, std::string_view path) const
{
    const PathRoutes* routes = routesFor(path);
    // The not-found handler runs with the default RouteOptions: not blocking, and a body of at
    // most 4096 bytes.
    if (!routes)
        return {notFound_ ? &notFound_ : nullptr, {}, {}};
    const auto find = [&](Method wanted) {
        return std::ranges::find_if(routes->routes, [&](const Route& route) { return route.method == wanted; });
    };
    auto route = find(method);
    // Tried second, so that a HEAD route of the path's own wins over its GET route.
    if (route == routes->routes.end() && method == Method::Head)
        route = find(Method::Get);
    if (route == routes->routes.end())
        return {nullptr, {}, routes->allow};
    return {&route->handler, route->options, routes->allow};
}

} // namespace zarvok::site::http
