#include "setup/InstalledPath.h"

#include <gtest/gtest.h>

namespace zarvok {

TEST(InstalledPath, TheUninstallCommandNamesTheProgram)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"("C:\Program Files\Zarvok\zarvok.exe" remove)", R"(C:\Program Files\Zarvok\zarvok.exe)"},
        {R"(C:\Games\zarvok.exe remove)", R"(C:\Games\zarvok.exe)"},
        {R"(C:\zarvok.exe)", R"(C:\zarvok.exe)"},
        {R"("C:\zarvok.exe")", R"(C:\zarvok.exe)"},
        {"", ""},
    };
    for (const auto& [command, path] : cases)
        EXPECT_EQ(uninstallProgramPath(command), path) << command;
}

TEST(InstalledPath, PathsAndTheRemoveArgumentIgnoreCase)
{
    EXPECT_TRUE(isSamePath(R"(C:\Games\ZARVOK.exe)", R"(c:\games\zarvok.EXE)"));
    EXPECT_FALSE(isSamePath(R"(C:\Games\zarvok.exe)", R"(C:\Games\zarvok.exe2)"));
    EXPECT_TRUE(isRemoveRequest("REMOVE"));
    EXPECT_TRUE(isRemoveRequest("remove"));
    EXPECT_FALSE(isRemoveRequest("remove now"));
    EXPECT_FALSE(isRemoveRequest(""));
}

} // namespace zarvok
