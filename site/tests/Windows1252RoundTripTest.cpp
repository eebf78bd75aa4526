/*
 * Checks the conversion between code page 1252 and UTF-8 in both directions. Each byte the code
 * page defines is compared with what iconv makes of it and then converted back. A 63-character
 * string and a list of malformed or unmappable inputs cover the rest, a refusal being an empty
 * optional.
 */
#include "site/Windows1252.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <array>
#include <memory>

namespace zarvok::site::test {

namespace {

// The C library's own CP1252 table, to check ours against.
std::string systemUtf8(char byte)
{
    const std::unique_ptr<void, int (*)(iconv_t)> converter(iconv_open("UTF-8", "CP1252"), iconv_close);
    // iconv_open reports failure as -1 rather than null, so testing for null would miss it.
    if (converter.get() == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no CP1252 in iconv";
        return {};
    }
    std::array<char, 8> out{};
    char* in = &byte;
    std::size_t inLeft = 1;
    char* to = out.data();
    std::size_t outLeft = out.size();
    if (iconv(converter.get(), &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
        ADD_FAILURE() << "iconv refused byte " << int(static_cast<unsigned char>(byte));
    // iconv lowers outLeft by the bytes it wrote. A euro sign takes 3, leaving 5 of 8, so the
    // result is 8 - 5 = 3 bytes long.
    return std::string(out.data(), out.size() - outLeft);
}

// The code page gives these five bytes no character, so there is no UTF-8 to compare them with.
bool undefinedInCodePage(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

} // namespace

TEST(Windows1252RoundTrip, EveryCharacterOfTheCodePageIsOneByteAndComesBackAsItWas)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. 256 less the five undefined leaves 251 bytes compared.
    for (int value = 0; value < 256; ++value) {
        if (undefinedInCodePage(static_cast<unsigned char>(value)))
            continue;
        // Built by length, so that byte 0 gives a string of one character and not an empty one.
        const std::string byte(1, static_cast<char>(value));
        const std::string utf8 = systemUtf8(byte[0]);
        EXPECT_EQ(windows1252ToUtf8(byte), utf8) << value;
        EXPECT_EQ(utf8ToWindows1252(utf8), byte) << value;
    }
}

TEST(Windows1252RoundTrip, AWholeNameTakesAByteACharacter)
{
    const std::string euros(63, '\x80');
    std::string utf8;
    for (int i = 0; i < 63; ++i)
        utf8 += "\xE2\x82\xAC";
    EXPECT_EQ(utf8ToWindows1252(utf8), euros);
    EXPECT_EQ(windows1252ToUtf8(euros), utf8);
    // U+00E9 has the same number as its byte, while U+0178 lies elsewhere, at byte 0x9F, and has
    // to be looked up.
    EXPECT_EQ(utf8ToWindows1252("Ren\u00E9 \u0178"), "Ren\xE9 \x9F");
    EXPECT_EQ(utf8ToWindows1252(""), "");
}

TEST(Windows1252RoundTrip, RefusesWhatTheGameCannotHaveWritten)
{
    struct Case {
        const char* what;
        std::string utf8;
    };
    // One bad character refuses the whole string, even after good ones as in "ab\xC3". The last
    // case would work out to U+00E9, which the code page has, so it must be refused for its length
    // and not for its value.
    const Case cases[] = {
        {"a letter outside the code page", "A\u0100"},
        {"a C1 control, which the code page's bytes 0x80-0x9F are not", "\xC2\x81"},
        {"a character of four bytes", "\xF0\x9F\x98\x80"},
        {"a sequence cut short", "ab\xC3"},
        {"a three-byte sequence cut short", "\xE2\x82"},
        {"a lone continuation byte", "\x80"},
        {"a lead byte without its continuation", "\xC3("},
        {"an overlong NUL", "\xC0\x80"},
        {"an overlong three-byte e acute", "\xE0\x83\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToWindows1252(c.utf8), std::nullopt) << c.what;
}

} // namespace zarvok::site::test
