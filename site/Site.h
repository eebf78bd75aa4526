#pragma once

#include "site/Submissions.h"
#include "site/Table.h"
#include "site/http/Router.h"
#include "site/http/Server.h"
#include "site/store/Store.h"

namespace zarvok::site {

// What the site's answers read and change.
struct SiteParts {
    Table& table;
    Submissions& submissions;
    Store& store;
};

// The JSON API, the HTML pages and the files built into the server.
http::Router siteRoutes(const SiteParts& parts);

// The headers every answer carries, and the server's own error answers
// rendered as the site's (JSON under /api/, a page elsewhere).
void dressServer(http::ServerOptions& options);

} // namespace zarvok::site
