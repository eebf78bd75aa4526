#pragma once

#include <string_view>

namespace zarvok::site {

// How many codes a client may submit, the client named by its budgetKey
// (RateLimiter.h). Every call may come from any thread.
class SubmitBudget {
public:
    virtual ~SubmitBudget() = default;

    // Spends one submission of the client's budget; false when none is left.
    virtual bool allow(std::string_view client) = 0;
};

} // namespace zarvok::site
