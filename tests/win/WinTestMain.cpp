#include "app/PlayServices.h"

#include <gtest/gtest.h>

// The program's own start-up: the RichEdit library and the common controls.
int main(int argc, char** argv)
{
    const zarvok::win32::PlayServices services;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
