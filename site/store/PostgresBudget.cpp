/*
 * Limits submissions per client with rows in the database. The constructor turns the rate into an
 * interval and a burst, and allow passes both to a statement that returns a row only when the
 * submission fits.
 */
#include "site/store/PostgresBudget.h"

#include <pqxx/nontransaction>

namespace zarvok::site {

namespace {

constexpr std::chrono::minutes sweepInterval{1};

} // namespace

PostgresBudget::PostgresBudget(PostgresConnections& connections, int perMinute)
    : connections_(connections), nextSweep_(std::chrono::steady_clock::now().time_since_epoch().count())
{
    if (perMinute > 0) {
        // At 6 a minute the interval is 10 s and the burst 50 s: six pass at once, and the seventh
        // finds the budget 60 s ahead and is refused.
        interval_ = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::minutes(1)) / perMinute;
        burst_ = interval_ * (perMinute - 1);
    }
}

bool PostgresBudget::allow(std::string_view client)
{
    // A zero interval means no limit, and the database is not asked.
    if (interval_ == std::chrono::microseconds::zero())
        return true;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    auto sweepDue = nextSweep_.load();
    // One caller a minute wins the exchange and sweeps.
    const bool sweep = now >= sweepDue &&
        nextSweep_.compare_exchange_strong(sweepDue, now + std::chrono::steady_clock::duration(sweepInterval).count());
    return connections_.run([&](pqxx::connection& connection) {
        pqxx::nontransaction statements(connection);
        if (sweep)
            statements.exec_prepared("forget_full_budgets");
        return !statements.exec_prepared("spend_budget", std::string(client), interval_.count(), burst_.count())
                    .empty();
    });
}

} // namespace zarvok::site
