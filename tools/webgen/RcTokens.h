#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::webgen {

// One token of a resource script. A string's text has its escapes undone and is in UTF-8;
// a number keeps its text as written beside its value.
struct Token {
    enum class Kind { Name, Number, String, Symbol, End };
    Kind kind;
    std::string text;
    int line;
    long value = 0;
};

// The tokens of a resource script (Windows-1252), ending with one End token. Comments and
// #include/#pragma lines are skipped; any other preprocessor line throws InputError.
std::vector<Token> tokenizeRc(std::string_view text);

// Reads tokens in order; its faults are InputErrors at the line of the statement being read.
class TokenCursor {
public:
    explicit TokenCursor(std::span<const Token> tokens) : tokens_(tokens) {}

    bool atEnd() const { return peek().kind == Token::Kind::End; }
    // The token `ahead` places on, clamped to the End token.
    const Token& peek(std::size_t ahead = 0) const;
    const Token& next();
    // How many tokens have been taken.
    std::size_t position() const { return at_; }
    // Takes the next token when it is this symbol, or this keyword (any case).
    bool takeSymbol(std::string_view symbol);
    bool takeKeyword(std::string_view keyword);
    void expectSymbol(std::string_view symbol, std::string_view before);
    // Names the line that later faults point at: the first of the statement being read.
    void startStatement() { statementLine_ = peek().line; }
    [[noreturn]] void fail(const std::string& message) const;

private:
    std::span<const Token> tokens_;
    std::size_t at_ = 0;
    int statementLine_ = 0;
};

// How a fault message shows a token: "'IDC_X'", "\"text\"", "the end of the file".
std::string describe(const Token& token);

// Whether `word` is `keyword` in any case, as the resource compiler reads its keywords.
bool isKeyword(std::string_view word, std::string_view keyword);

} // namespace zarvok::webgen
