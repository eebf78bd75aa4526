#pragma once

#include "site/PlayFolder.h"
#include "site/http/Router.h"

#include <string_view>

namespace zarvok::site {

// The site's policy, plus the game's own scripts, their WebAssembly and their requests to this site: nothing inline.
inline constexpr std::string_view playPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; media-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

// GET (and HEAD) /play, whatever its query, answers the folder's index.html, revalidated on every visit;
// /play/NAME a file of the folder, kept a year (its name changes with its content), its gzip sibling when the
// client takes gzip; every answer under /play carries playPolicy. Without a folder (null) each is a 404 page saying
// the browser edition is not installed here.
void addPlayRoutes(http::Router& router, const PlayFolder* folder);

// The Content-Type of a file of the folder, by its extension.
std::string_view playFileType(std::string_view name);

} // namespace zarvok::site
