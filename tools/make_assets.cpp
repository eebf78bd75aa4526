// zarvok-assets OUTDIR: writes the game's sounds, bitmaps, icons, cursor and
// MIDI files, all synthesised here, for the resource compiler to embed.
// zarvok-assets --list: names the files it writes, one a line, for the build.
#include "tools/Assets.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: zarvok-assets OUTDIR | --list\n";
        return 2;
    }
    if (std::string_view(argv[1]) == "--list") {
        for (const auto& file : zarvok::assets::buildAssets())
            std::cout << file.name << '\n';
        return 0;
    }
    if (!zarvok::assets::writeAssets(argv[1])) {
        std::cerr << "zarvok-assets: cannot write the files into " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
