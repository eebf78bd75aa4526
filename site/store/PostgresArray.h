#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarvok::site {

// The text of a PostgreSQL array, built one element at a time, so that a
// whole batch travels as one parameter of one statement.
class PostgresArray {
public:
    // Quoted, its quotes and backslashes escaped: any text comes back as it went.
    void add(std::string_view text);
    void add(std::int64_t number);

    // "{...}"
    std::string text() const { return text_ + '}'; }

private:
    void separate();

    std::string text_ = "{";
};

} // namespace zarvok::site
