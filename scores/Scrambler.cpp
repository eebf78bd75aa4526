#include "scores/Scrambler.h"

#include "rules/Random.h"

#include <cstdint>

namespace zarvok {

namespace {

// Walks the key one character per text character, starting over after its end.
class KeyCycle {
public:
    explicit KeyCycle(std::string_view key) : key_(key) {}

    std::uint8_t next()
    {
        const auto k = static_cast<std::uint8_t>(key_[index_]);
        index_ = (index_ + 1) % key_.size();
        return k;
    }

private:
    std::string_view key_;
    std::size_t index_ = 0;
};

constexpr std::uint8_t high(std::uint8_t k) { return static_cast<std::uint8_t>(k >> 4); }
constexpr std::uint8_t low(std::uint8_t k) { return static_cast<std::uint8_t>(k & 15); }

constexpr char letter(int offset) { return static_cast<char>(static_cast<std::uint8_t>(65 + offset)); }
constexpr std::uint8_t offset(char c) { return static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - 65); }

} // namespace

std::string scramble(std::string_view text, Random& random, std::string_view key)
{
    KeyCycle keys(key);
    std::string code;
    code.reserve(text.size() * 3);
    for (const char ch : text) {
        const std::uint8_t k = keys.next();
        const int n = random() % 16;
        // The shift keeps the sign, so characters from 128 up give a middle
        // character below "A" that tells them apart from plain ASCII.
        const int c = static_cast<std::int8_t>(ch);
        code += letter(high(k) ^ n);
        code += letter((c >> 4) ^ high(k) ^ n);
        code += letter(((c ^ k) & 15) ^ n);
    }
    return code;
}

std::string unscramble(std::string_view code, std::string_view key)
{
    KeyCycle keys(key);
    std::string text;
    text.reserve(code.size() / 3);
    for (std::size_t i = 0; i + 3 <= code.size(); i += 3) {
        const std::uint8_t k = keys.next();
        const std::uint8_t n = offset(code[i]) ^ high(k);
        const std::uint8_t hi = offset(code[i + 1]) ^ n ^ high(k);
        const std::uint8_t lo = offset(code[i + 2]) ^ low(k) ^ n;
        text += static_cast<char>(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return text;
}

} // namespace zarvok
