#pragma once

#include "site/PlayFolder.h"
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
    // The browser edition's files; null when this server has none.
    const PlayFolder* play = nullptr;
};

// The JSON API, the HTML pages, the files built into the server and the browser edition.
http::Router siteRoutes(const SiteParts& parts);

// The headers every answer carries, and the server's own error answers
// rendered as the site's (JSON under /api/, a page elsewhere).
void dressServer(http::ServerOptions& options);

} // namespace zarvok::site
