/*
 * Splits resource-script text into tokens and gives parsers a cursor to read them with. tokenizeRc
 * runs a Lexer once over the Windows-1252 bytes, which counts lines as it goes and converts
 * strings to UTF-8. A parser such as readNumber then walks a TokenCursor over the result, taking
 * the tokens it expects and failing with an InputError otherwise. The End token at the back lets
 * it look ahead without checking bounds.
 */
#include "tools/webgen/RcTokens.h"

#include "tools/webgen/InputError.h"
#include "tools/webgen/Windows1252.h"

#include <algorithm>
#include <cctype>

namespace zarvok::webgen {

namespace {

// The cast is needed because char may be signed, and the <cctype> functions are undefined for
// negative values other than EOF.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Goes through the text once, at_ being the next unread byte and line_ the line it is on. It holds
// only a view of the text, while the tokens own their strings and can outlive it.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        // True until the first token of a line. A '#' later on the line is no directive and is
        // refused by token().
        bool lineStart = true;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
                lineStart = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
            } else if (c == '#' && lineStart) {
                directive();
            } else if (text_.substr(at_, 2) == "//") {
                // Stops at the newline, not past it, so that the loop above counts the line.
                at_ = std::min(text_.find('\n', at_), text_.size());
            } else if (text_.substr(at_, 2) == "/*") {
                blockComment();
            } else {
                lineStart = false;
                out.push_back(token());
            }
        }
        out.push_back({Token::Kind::End, "", line_});
        return out;
    }

private:
    void directive()
    {
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        std::string_view line = text_.substr(at_ + 1, end - at_ - 1);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        // '<' and '"' end the word as well, so #include"x.h" is recognised without a space.
        const std::string_view word = line.substr(0, line.find_first_of(" \t\r<\""));
        if (word != "include" && word != "pragma")
            throw InputError(line_, "the preprocessor line #" + std::string(word) + " is not followed here");
        at_ = end;
    }

    void blockComment()
    {
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos)
            throw InputError(line_, "a /* comment is never closed");
        // The jump to the comment's end bypasses the main loop, so its newlines are counted here
        // to keep later line numbers right.
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(at_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        at_ = end + 2;
    }

    Token token()
    {
        const char c = text_[at_];
        if (c == '"')
            return string();
        if (std::isdigit(static_cast<unsigned char>(c)) != 0)
            return number();
        if (isNameStart(c)) {
            const std::size_t start = at_;
            while (at_ < text_.size() && isNameChar(text_[at_]))
                ++at_;
            return {Token::Kind::Name, std::string(text_.substr(start, at_ - start)), line_};
        }
        if (std::string_view(",|()+-~{}").find(c) != std::string_view::npos) {
            ++at_;
            return {Token::Kind::Symbol, std::string(1, c), line_};
        }
        throw InputError(line_, "unexpected character '" + utf8FromWindows1252(std::string_view(&text_[at_], 1)) + "'");
    }

    Token number()
    {
        const std::size_t start = at_;
        const bool hex = text_.substr(at_, 2) == "0x" || text_.substr(at_, 2) == "0X";
        if (hex)
            at_ += 2;
        // Takes hex digits even without 0x, so that "12AB" is refused as a whole: stol stops after
        // 12, and used is 2, not 4.
        while (at_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[at_])) != 0)
            ++at_;
        const std::string digits(text_.substr(start, at_ - start));
        // The suffix is left out of digits but stays in the token's text: 10L has the value 10 and
        // the text "10L".
        while (at_ < text_.size() && std::string_view("lLuU").find(text_[at_]) != std::string_view::npos)
            ++at_;
        if (at_ < text_.size() && isNameChar(text_[at_]))
            throw InputError(line_, "unreadable number '" + std::string(text_.substr(start, at_ - start + 1)) + "'");
        std::size_t used = 0;
        // The base comes from the prefix alone, so a leading zero does not mean octal: 010 is ten.
        const long value = std::stol(digits, &used, hex ? 16 : 10);
        if (used != digits.size())
            throw InputError(line_, "unreadable number '" + digits + "'");
        return {Token::Kind::Number, std::string(text_.substr(start, at_ - start)), line_, value};
    }

    // A quoted string: "" stands for one quote, and a backslash escapes as windres reads it.
    Token string()
    {
        const int line = line_;
        std::string bytes;
        ++at_;
        while (true) {
            if (at_ >= text_.size() || text_[at_] == '\n')
                throw InputError(line, "a string is not closed on its line");
            const char c = text_[at_++];
            if (c == '"') {
                if (at_ < text_.size() && text_[at_] == '"') {
                    bytes += '"';
                    ++at_;
                    continue;
                }
                break;
            }
            if (c == '\\' && at_ < text_.size()) {
                const char escaped = text_[at_++];
                switch (escaped) {
                case 'n': bytes += '\n'; break;
                case 't': bytes += '\t'; break;
                case 'r': bytes += '\r'; break;
                case 'a': bytes += '\a'; break;
                case '\\': bytes += '\\'; break;
                case '"': bytes += '"'; break;
                default:
                    // An escape not listed keeps its backslash, and the character after it is read
                    // again as an ordinary one: \q stays \q, and a newline there is still reported
                    // as an unclosed string.
                    bytes += '\\';
                    --at_;
                }
                continue;
            }
            bytes += c;
        }
        return {Token::Kind::String, utf8FromWindows1252(bytes), line};
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<Token> tokenizeRc(std::string_view text)
{
    return Lexer(text).tokens();
}

const Token& TokenCursor::peek(std::size_t ahead) const
{
    // Needs at least the End token in the span, since size() - 1 wraps around when it is empty.
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
}

const Token& TokenCursor::next()
{
    const Token& token = peek();
    // End is not stepped over, so further calls return it again and a parser can report "the end
    // of the file".
    if (token.kind != Token::Kind::End)
        ++at_;
    return token;
}

bool TokenCursor::takeSymbol(std::string_view symbol)
{
    if (peek().kind != Token::Kind::Symbol || peek().text != symbol)
        return false;
    ++at_;
    return true;
}

bool TokenCursor::takeKeyword(std::string_view keyword)
{
    // The kind is checked as well, so that a quoted "BEGIN" is not taken for the keyword.
    if (peek().kind != Token::Kind::Name || !isKeyword(peek().text, keyword))
        return false;
    ++at_;
    return true;
}

void TokenCursor::expectSymbol(std::string_view symbol, std::string_view before)
{
    if (!takeSymbol(symbol))
        fail("expected '" + std::string(symbol) + "' before " + std::string(before) + ", found " + describe(peek()));
}

void TokenCursor::fail(const std::string& message) const
{
    // Zero means that startStatement() has not been called, as when a single header value is read;
    // the next token's line is used then.
    throw InputError(statementLine_ > 0 ? statementLine_ : peek().line, message);
}

std::string describe(const Token& token)
{
    switch (token.kind) {
    case Token::Kind::End: return "the end of the file";
    case Token::Kind::String: return "\"" + token.text + "\"";
    default: return "'" + token.text + "'";
    }
}

bool isKeyword(std::string_view word, std::string_view keyword)
{
    return std::ranges::equal(word, keyword, [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

} // namespace zarvok::webgen
