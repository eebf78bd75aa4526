#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvok::site {

// One file of the browser edition, held in memory, with its ETag.
struct PlayFile {
    std::string bytes;
    std::string etag;
};

// The browser edition's folder (index.html and content-hashed files with their FILE.gz siblings), read whole at
// start so that serving it never touches the disk.
class PlayFolder {
public:
    // A missing or unreadable folder, or one without index.html.
    struct Unreadable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Every regular file directly in `folder` whose name is a servable one; sub-folders are left out.
    static PlayFolder read(const std::filesystem::path& folder);

    // The file named `name` exactly, or null.
    const PlayFile* find(std::string_view name) const;

private:
    std::map<std::string, PlayFile, std::less<>> files_;
};

// A name the folder may serve: [A-Za-z0-9._-]+, not starting with a dot.
bool servableName(std::string_view name);

} // namespace zarvok::site
