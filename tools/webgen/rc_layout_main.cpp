// zarvok-rc-layout RC_FILE RESOURCE_HEADER OUT_JS: the dialog templates of the .rc as the
// browser edition's script `var zarvokDialogs = {...};`.
#include "tools/webgen/Programs.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return zarvok::webgen::runRcLayout(arguments, std::cerr);
}
