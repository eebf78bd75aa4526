/*
 * Appends elements to text_, which keeps its opening brace but never the closing one, so adding
 * can go on after text().
 */
#include "site/store/PostgresArray.h"

namespace zarvok::site {

void PostgresArray::separate()
{
    // Length 1 is the brace alone.
    if (text_.size() > 1)
        text_ += ',';
}

void PostgresArray::add(std::string_view text)
{
    separate();
    text_ += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\')
            text_ += '\\';
        text_ += c;
    }
    text_ += '"';
}

void PostgresArray::add(std::int64_t number)
{
    separate();
    text_ += std::to_string(number);
}

} // namespace zarvok::site
