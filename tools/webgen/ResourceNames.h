#pragma once

#include "tools/webgen/RcTokens.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::webgen {

// The names resource.h defines, with the few ids of windows.h that templates use (IDOK...).
class ResourceNames {
public:
    // Reads the header's `#define NAME VALUE` lines; a value may be a number, a name or (NAME + N).
    static ResourceNames fromHeader(std::string_view header);

    // NAME's number, or nothing when nobody defines it. Throws std::runtime_error naming the
    // header's line when its value is no number.
    std::optional<long> find(std::string_view name) const;
    // Every name the header defines, in name order.
    std::vector<std::string> defined() const;

private:
    struct Definition {
        std::string value;
        int line;
    };
    static constexpr int maxDepth = 32;
    std::map<std::string, Definition, std::less<>> definitions_;
    mutable int depth_ = 0; // how deep find() is in names defined through names
};

// One numeric expression: a number, a name, -X, ~X, (X), and X + Y, X - Y, X | Y from the left.
long readNumber(TokenCursor& at, const ResourceNames& names);

} // namespace zarvok::webgen
