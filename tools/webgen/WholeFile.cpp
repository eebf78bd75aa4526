/*
 * Moves files in and out of memory in one piece, in binary mode so that the bytes stay as they
 * are. A write fills a sibling file with ".partial" added to its name and renames it over the
 * target only after it has closed without error.
 */
#include "tools/webgen/WholeFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace zarvok::webgen {

std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWholeFile(const std::filesystem::path& path, std::string_view text)
{
    auto partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the last buffered bytes, so a full disk shows in the stream's state
        // before the rename; the destructor would hide it.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    std::error_code failed;
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        // The error_code overload keeps a failed removal from replacing the error thrown next.
        std::filesystem::remove(partial, failed);
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace zarvok::webgen
