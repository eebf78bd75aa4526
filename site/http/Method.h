#pragma once

#include <array>
#include <string_view>

namespace zarvok::site::http {

// The request methods a route can name; any other one arrives as Other.
enum class Method { Get, Head, Post, Put, Delete, Patch, Options, Other };

inline constexpr std::array<std::string_view, 7> methodNames{"GET", "HEAD", "POST", "PUT", "DELETE", "PATCH", "OPTIONS"};

// "GET" for Get; empty for Other.
constexpr std::string_view methodName(Method method)
{
    const auto index = static_cast<std::size_t>(method);
    return index < methodNames.size() ? methodNames[index] : std::string_view();
}

// The method named exactly `name` (method names are case-sensitive); Other when none is.
constexpr Method methodNamed(std::string_view name)
{
    for (std::size_t index = 0; index < methodNames.size(); ++index)
        if (methodNames[index] == name)
            return static_cast<Method>(index);
    return Method::Other;
}

} // namespace zarvok::site::http
