#include <gtest/gtest.h>

TEST(Splash, Placeholder)
{
    SUCCEED();
}
