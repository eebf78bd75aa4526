#include "setup/ShortenedPath.h"

#include <gtest/gtest.h>

namespace zarvok {

TEST(ShortenedPath, KeepsTheBeginningAndAsMuchOfTheEndAsFits)
{
    // One unit of width per character. The long path is 67 characters:
    // "C:\" 3, "Games and Other Fun Stuff\" 26, "Classic Trading Games\" 22,
    // "Old Ones\" 9, "Zarvok\" 7.
    const std::string folders = R"(C:\Games and Other Fun Stuff\Classic Trading Games\Old Ones\Zarvok\)";
    const std::string letters = "C:\\" + std::string(60, 'a') + R"(\Zarvok\)";
    struct Case {
        std::string path;
        int width;
        std::string shown;
    };
    const Case cases[] = {
        {R"(C:\Program Files\Zarvok\)", 24, R"(C:\Program Files\Zarvok\)"},
        {folders, 67, folders},
        // "C:\..." 6 + "\Classic Trading Games\Old Ones\Zarvok\" 39.
        {folders, 45, R"(C:\...\Classic Trading Games\Old Ones\Zarvok\)"},
        {folders, 44, R"(C:\...\Old Ones\Zarvok\)"},
        {folders, 14, R"(C:\...\Zarvok\)"},
        // A path without blanks, 71 characters.
        {letters, 40, R"(C:\...\Zarvok\)"},
        // Not even the last name fits whole: its last 7 characters do.
        {folders, 13, R"(C:\...Zarvok\)"},
        {folders, 4, R"(...\)"},
    };
    const TextWidth characters = [](std::string_view text) { return static_cast<int>(text.size()); };
    for (const Case& c : cases)
        EXPECT_EQ(shortenedPath(c.path, c.width, characters), c.shown) << c.width;
}

} // namespace zarvok
