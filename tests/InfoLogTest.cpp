/*
 * Checks through the fake log how the typing format is set, applied to appended text and reset.
 */
#include "rules/InfoLog.h"
#include "support/FakePorts.h"

#include <gtest/gtest.h>

namespace zarvok::test {

TEST(InfoLog, AppendResetsTheTypingFormatAndClearResetsItToo)
{
    std::vector<std::string> lines;
    FakePorts::Log log(lines, "log");

    // Each recorded line carries the format in force when it was appended. The second line is
    // plain because the append before it used up red and bold; green and bold never show because
    // clear drops them.
    appendBold(log, red, "first");
    log.append("second");
    log.setColour(green);
    log.setBold();
    log.clear();
    log.append("after clear");
    log.setBold();
    log.append("bold only");

    EXPECT_EQ(lines, (std::vector<std::string>{"log 255,0,0+bold first", "log auto second", "log-clear",
                                               "log auto after clear", "log auto+bold bold only"}));
}

TEST(InfoLog, ColourAndBoldAreIndependent)
{
    std::vector<std::string> lines;
    FakePorts::Log log(lines, "log");
    log.setBold();
    log.setColour(pink);
    EXPECT_EQ(log.typingFormat(), (TypingFormat{pink, true}));
    log.setColour(green);
    EXPECT_EQ(log.typingFormat(), (TypingFormat{green, true}));
}

} // namespace zarvok::test
