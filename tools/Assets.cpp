/*
 * Gathers the game's generated sounds and pictures, encodes each in its file format and writes the
 * results to a directory. buildAssets does all its work in memory, and writeAssets then saves the
 * list in order. File names carry the numbers of the clips and pictures, so changing a number
 * renames its file.
 */
#include "tools/Assets.h"

#include "tools/Bitmap.h"
#include "tools/Icon.h"
#include "tools/Midi.h"
#include "tools/Pictures.h"
#include "tools/Sounds.h"
#include "tools/Wave.h"

#include <fstream>
#include <string_view>

namespace zarvok::assets {

namespace {

std::string numbered(std::string_view kind, int number, std::string_view extension)
{
    return std::string(kind) + std::to_string(number) + std::string(extension);
}

} // namespace

std::vector<AssetFile> buildAssets()
{
    std::vector<Clip> clips{openingTune()};
    for (auto group : {fightClips(), eventClips(), sharkTalkClips()})
        clips.insert(clips.end(), group.begin(), group.end());

    std::vector<AssetFile> files;
    for (const Clip& clip : clips)
        files.push_back({numbered("wave", clip.number, ".wav"), encodeWave(clip)});
    files.push_back({"bitmap101.bmp", encodeBitmap(trendMarks())});
    files.push_back({"bitmap102.bmp", encodeBitmap(titleBanner())});
    // Both sizes go into one icon file.
    const Canvas appSizes[] = {appIcon(32), appIcon(16)};
    files.push_back({"icon1.ico", encodeIcon(appSizes)});
    const Canvas hospital[] = {hospitalIcon()};
    files.push_back({"icon3.ico", encodeIcon(hospital)});
    for (int position = 0; position < 5; ++position) {
        const Canvas face[] = {sharkFace(position)};
        // Positions 0 to 4 become icon201.ico to icon205.ico.
        files.push_back({numbered("icon", 201 + position, ".ico"), encodeIcon(face)});
    }
    files.push_back({"cursor101.cur", encodeCursor(handCursor(), handHotX, handHotY)});
    files.push_back({"midi101.mid", openingScoreMidi()});
    files.push_back({"midi102.mid", openingLamentMidi()});
    return files;
}

bool writeAssets(const std::filesystem::path& directory)
{
    // With an error_code the call reports failure instead of throwing, and a directory that
    // already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        return false;
    for (const AssetFile& file : buildAssets()) {
        // Binary mode matters on Windows, where text mode would write an extra byte before each
        // 0x0A in the data.
        std::ofstream out(directory / file.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        // A file that could not be opened is caught here too, as writing to a failed stream leaves
        // it failed. Files written earlier stay on disk.
        if (!out)
            return false;
    }
    return true;
}

} // namespace zarvok::assets
