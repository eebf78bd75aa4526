/*
 * Keeps a header's defines as unread text and works out a number only when a name is looked up.
 * find() tokenizes the definition and evaluates it with readNumber, which calls find() again for
 * names inside it, so chains of defines resolve by recursion. A define that is no number therefore
 * causes no fault until it is asked for.
 */
#include "tools/webgen/ResourceNames.h"

#include "tools/webgen/InputError.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace zarvok::webgen {

namespace {

// Consulted only when the header does not define the name, so a header's own IDOK takes
// precedence.
constexpr std::array<std::pair<std::string_view, long>, 10> windowsIds = {{
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5},
    {"IDYES", 6}, {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", -1},
}};

// A sign or ~ binds to the single term after it: -2 + 5 is 3, while -(2 + 5) is -7.
long readTerm(TokenCursor& at, const ResourceNames& names)
{
    if (at.takeSymbol("-"))
        return -readTerm(at, names);
    if (at.takeSymbol("~"))
        return ~readTerm(at, names);
    if (at.takeSymbol("(")) {
        const long value = readNumber(at, names);
        at.expectSymbol(")", "what follows");
        return value;
    }
    const Token& token = at.next();
    if (token.kind == Token::Kind::Number)
        return token.value;
    if (token.kind == Token::Kind::Name) {
        // An undefined name gives nothing and fails at the cursor's line; one defined as no number
        // throws from find() with the header's line.
        if (const auto value = names.find(token.text))
            return *value;
        at.fail("the name " + token.text + " is defined neither in the header nor among windows.h's ids");
    }
    at.fail("expected a number or a name, found " + describe(token));
}

} // namespace

ResourceNames ResourceNames::fromHeader(std::string_view header)
{
    ResourceNames names;
    int line = 0;
    while (!header.empty()) {
        ++line;
        const std::size_t end = header.find('\n');
        std::string_view text = header.substr(0, end);
        header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
        text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
        if (!text.starts_with("#"))
            continue;
        text.remove_prefix(1);
        text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
        if (!text.starts_with("define ") && !text.starts_with("define\t"))
            continue;
        text.remove_prefix(7);
        text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
        // A '(' ends the name too, so F(x) is filed under F with "(x)" at the front of its value.
        // The '\r' matters for a define without a value in a file with CRLF line ends.
        const std::size_t nameEnd = std::min(text.find_first_of(" \t\r("), text.size());
        std::string name(text.substr(0, nameEnd));
        text.remove_prefix(nameEnd);
        if (const std::size_t comment = text.find("//"); comment != std::string_view::npos)
            text = text.substr(0, comment);
        // A name defined twice keeps its last value and that value's line.
        names.definitions_.insert_or_assign(std::move(name), Definition{std::string(text), line});
    }
    return names;
}

std::optional<long> ResourceNames::find(std::string_view name) const
{
    const auto found = definitions_.find(name);
    if (found == definitions_.end()) {
        for (const auto& [id, value] : windowsIds)
            if (id == name)
                return value;
        return std::nullopt;
    }
    const Definition& definition = found->second;
    ++depth_;
    // Takes depth_ back on every way out, throws included. Without it, lookups made after a caught
    // fault, as in idsScript, would start too deep.
    const struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    // With #define A A, the 33rd nested call stops here instead of exhausting the stack.
    if (depth_ > maxDepth)
        throw std::runtime_error("header line " + std::to_string(definition.line) + ": " + std::string(name) +
                                 " is defined through itself");
    try {
        const std::vector<Token> tokens = tokenizeRc(definition.value);
        TokenCursor at(tokens);
        const long value = readNumber(at, *this);
        // The whole value must be one expression, so "5 6" is refused and not read as 5.
        if (!at.atEnd())
            at.fail("unexpected " + describe(at.peek()));
        return value;
    } catch (const InputError& error) {
        // Only InputError is caught. A std::runtime_error from a nested find() passes through
        // unchanged, so the message names the innermost define at fault.
        throw std::runtime_error("header line " + std::to_string(definition.line) + ": " + std::string(name) +
                                 " is defined as '" + definition.value + "', which is no number (" + error.what() +
                                 ")");
    }
}

// The operators have no precedence over each other: 1 | 1 + 1 is (1 | 1) + 1, which is 2, where
// C++ gives 3.
long readNumber(TokenCursor& at, const ResourceNames& names)
{
    long value = readTerm(at, names);
    while (true) {
        if (at.takeSymbol("+"))
            value += readTerm(at, names);
        else if (at.takeSymbol("-"))
            value -= readTerm(at, names);
        else if (at.takeSymbol("|"))
            value |= readTerm(at, names);
        else
            return value;
    }
}

std::vector<std::string> ResourceNames::defined() const
{
    std::vector<std::string> names;
    for (const auto& [name, definition] : definitions_)
        names.push_back(name);
    return names;
}

} // namespace zarvok::webgen
