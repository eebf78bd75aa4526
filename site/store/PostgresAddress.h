#pragma once

#include "site/store/Store.h"

#include <string>
#include <string_view>

namespace zarvok::site {

// A postgresql:// address with the store's connection settings added: a
// connect timeout, TCP keepalives and, in `options`, a statement timeout.
// A parameter the address sets already stays as the caller wrote it, and the
// caller's own `options` come after ours, so that theirs win.
std::string withStoreSettings(std::string_view address, const StoreOptions& options);

// `message` with every password the address holds (after the user's name,
// or as `password=`) written as "***": libpq quotes pieces of a malformed
// address back.
std::string withoutPassword(std::string message, std::string_view address);

} // namespace zarvok::site
