/*
 * Checks, on text alone and with no database, how an address gains the store's timeouts and how a
 * message loses the password. Both tests walk a table of cases and print the address of one that
 * fails. Whole strings are compared, so the order of parameters matters: the caller's stay where
 * they were and missing ones follow.
 */
#include "site/store/PostgresAddress.h"

#include <gtest/gtest.h>

namespace zarvok::site::test {

namespace {

struct AddressCase {
    std::string_view address;
    std::chrono::milliseconds connectTimeout;
    std::string expected;
};

// What an address that sets none of these gains, in this order, directly after connect_timeout.
constexpr std::string_view settings =
    "keepalives=1&keepalives_idle=10&keepalives_interval=3&keepalives_count=3&tcp_user_timeout=4000";

} // namespace

TEST(PostgresAddress, AddsTheStoreSettingsAndKeepsTheCallersOwn)
{
    const std::string ours(settings);
    // In the encoded values %3D is "=" and %20 a space, so the merged options read
    // "-cstatement_timeout=4000 -csearch_path=t1". 300 ms rounds up to 1 second and so becomes 2.
    // A parameter the caller set, even keepalives=0, is not added again, and the empty ones in
    // "?&sslmode=require&" are dropped.
    const AddressCase cases[] = {
        {"postgresql://u@db.example/site", std::chrono::milliseconds(5000),
         "postgresql://u@db.example/site?connect_timeout=5&" + ours + "&options=-cstatement_timeout%3D4000"},
        // Whole seconds, rounded up, and never 1, which libpq takes as 2.
        {"postgres://h/d", std::chrono::milliseconds(2500),
         "postgres://h/d?connect_timeout=3&" + ours + "&options=-cstatement_timeout%3D4000"},
        {"postgres://h/d", std::chrono::milliseconds(300),
         "postgres://h/d?connect_timeout=2&" + ours + "&options=-cstatement_timeout%3D4000"},
        // The caller's options follow ours, so that a statement timeout of theirs wins.
        {"postgresql://h/d?options=-csearch_path%3Dt1&application_name=a", std::chrono::milliseconds(5000),
         "postgresql://h/d?options=-cstatement_timeout%3D4000%20-csearch_path%3Dt1&application_name=a"
         "&connect_timeout=5&" + ours},
        {"postgresql://h/d?connect_timeout=30&keepalives=0&sslmode=require", std::chrono::milliseconds(5000),
         "postgresql://h/d?connect_timeout=30&keepalives=0&sslmode=require&keepalives_idle=10"
         "&keepalives_interval=3&keepalives_count=3&tcp_user_timeout=4000&options=-cstatement_timeout%3D4000"},
        {"postgresql://h/d?&sslmode=require&", std::chrono::milliseconds(5000),
         "postgresql://h/d?sslmode=require&connect_timeout=5&" + ours + "&options=-cstatement_timeout%3D4000"},
    };
    for (const AddressCase& c : cases) {
        const StoreOptions options{.statementTimeout = std::chrono::milliseconds(4000),
                                   .connectTimeout = c.connectTimeout};
        EXPECT_EQ(withStoreSettings(c.address, options), c.expected) << c.address;
    }
}

TEST(PostgresAddress, MessagesNameNoPassword)
{
    // The password may stand before the "@" or in a password parameter, and the message quotes it
    // as the address spells it, broken percent sign included. Messages that do not hold it must
    // come back unchanged.
    const struct {
        std::string_view address;
        std::string_view message;
        std::string_view shown;
    } cases[] = {
        {"postgresql://site:s3cr%zzet@db/site", "invalid percent-encoded token: \"s3cr%zzet\"",
         "invalid percent-encoded token: \"***\""},
        {"postgresql://site@db/site?sslmode=x&password=pw%zz", "invalid percent-encoded token: \"pw%zz\"",
         "invalid percent-encoded token: \"***\""},
        // A colon in the host part is no password.
        {"postgresql://site@[::1]:5432/site", "could not connect to [::1]:5432", "could not connect to [::1]:5432"},
        {"postgresql://db/site", "database \"site\" does not exist", "database \"site\" does not exist"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutPassword(std::string(c.message), c.address), c.shown) << c.address;
}

} // namespace zarvok::site::test
