/*
 * Turns a PostgreSQL error's SQLSTATE into the store's own exceptions, and decides by the same
 * code whether the connection is still of use.
 */
#include "site/store/PostgresFaults.h"

#include "site/store/Store.h"

#include <pqxx/except>

#include <string>

namespace zarvok::site {

std::string messageOf(const std::exception& error)
{
    std::string message = error.what();
    // For a message of nothing but whitespace the search gives npos, and npos + 1 wraps to 0, so
    // all of it is erased.
    message.erase(message.find_last_not_of(" \t\r\n") + 1);
    return message;
}

bool lostConnection(const pqxx::sql_error& error)
{
    const std::string& state = error.sqlstate();
    return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

void throwPostgresFault(const pqxx::sql_error& error, std::chrono::milliseconds statementTimeout)
{
    const std::string& state = error.sqlstate();
    // 57014 is a cancelled statement, which is how the server reports its statement timeout.
    if (state == "57014")
        throw StoreUnavailable("PostgreSQL: the database did not answer within " +
                               std::to_string(statementTimeout.count()) + " ms");
    if (state.starts_with("53"))
        throw StoreUnavailable("PostgreSQL: the server is out of resources: " + messageOf(error));
    if (state == "25006")
        throw StoreUnavailable("PostgreSQL: the database is read-only");
    if (state == "40001" || state == "40P01" || state == "55P03")
        throw StoreUnavailable("the database is busy");
    throw StoreError("PostgreSQL: " + messageOf(error));
}

} // namespace zarvok::site
