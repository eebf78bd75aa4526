#pragma once

#include <chrono>
#include <exception>
#include <string>

namespace pqxx {
class sql_error;
}

namespace zarvok::site {

// A library's message without the line breaks libpq ends it with.
std::string messageOf(const std::exception& error);

// True for an error after which the connection cannot be used: it was cut,
// or its server is shutting down or starting.
bool lostConnection(const pqxx::sql_error& error);

// Throws the store's error for a failed statement: StoreUnavailable for what
// the operator or time can mend (a timeout, a full disk, a read-only or busy
// server), StoreError for the rest.
[[noreturn]] void throwPostgresFault(const pqxx::sql_error& error, std::chrono::milliseconds statementTimeout);

} // namespace zarvok::site
