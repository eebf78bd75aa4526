// zarvok-assets OUTDIR: writes the game's sounds, bitmaps, icons and cursor,
// all synthesised here, for the resource compiler to embed.
#include "tools/Assets.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: zarvok-assets OUTDIR\n";
        return 2;
    }
    if (!zarvok::assets::writeAssets(argv[1])) {
        std::cerr << "zarvok-assets: cannot write the files into " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
