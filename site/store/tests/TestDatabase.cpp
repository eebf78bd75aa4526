/*
 * Builds the address of a database that belongs to the running test. For SQLite it is a file in a
 * temporary folder; for PostgreSQL the constructor makes a schema named after the test, the
 * address directs connections to it, and the destructor drops it. With no server named, the
 * address stays empty and no connection is made.
 */
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace zarvok::site::test {

namespace {

// The current test's name, as a schema's name.
std::string schemaForCurrentTest()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "t_" + std::string(test->test_suite_name()) + "_" + std::string(test->name());
    // Taken as unsigned char because isalnum and tolower are undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::isalnum(c) ? std::tolower(c) : '_'; });
    // PostgreSQL keeps at most 63 bytes of a name, so the full name would not match the one
    // stored.
    return name.substr(0, 63);
}

} // namespace

TestDatabase::TestDatabase(std::string_view kind)
{
    if (kind == "sqlite") {
        folder_.emplace();
        sqliteFile_ = (folder_->path() / "site.sqlite").string();
        address_ = "sqlite:" + *sqliteFile_;
        return;
    }
    const char* server = std::getenv(serverVariable.data());
    if (!server || !*server)
        return;
    server_ = server;
    schema_ = schemaForCurrentTest();
    resetSchema(true);
    // Joins with "&" when the server's address already has parameters. %3D is an encoded "=",
    // needed inside the value.
    address_ = server_ + (server_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
               schema_ + "&application_name=" + schema_;
}

TestDatabase::~TestDatabase()
{
    if (!schema_.empty())
        resetSchema(false);
}

void TestDatabase::resetSchema(bool create) const
{
    pqxx::connection connection(server_);
    pqxx::work transaction(connection);
    // Dropping first clears what an interrupted run left behind.
    transaction.exec("DROP SCHEMA IF EXISTS " + transaction.quote_name(schema_) + " CASCADE");
    if (create)
        transaction.exec("CREATE SCHEMA " + transaction.quote_name(schema_));
    transaction.commit();
}

} // namespace zarvok::site::test
