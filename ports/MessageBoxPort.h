#pragma once

#include <string_view>

namespace zarvok {

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Question, Information };
enum class BoxAnswer { Ok, Yes, No };

// Message boxes captioned with the product's name, kept quiet of the
// system's own sounds.
class MessageBoxPort {
public:
    virtual ~MessageBoxPort() = default;
    virtual BoxAnswer show(std::string_view text, BoxButtons buttons, BoxIcon icon) = 0;
};

} // namespace zarvok
