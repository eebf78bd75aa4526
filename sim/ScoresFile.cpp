/*
 * Keeps named strings in a sorted map and, when a path is set, rewrites the whole file after each
 * change. load() parses through fromText(), which leaves the path unset, and adds the path
 * afterwards. text() and fromText() undo each other as long as names hold no tab or newline and
 * values no newline.
 */
#include "sim/ScoresFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zarvok::sim {

std::optional<ScoresFile> ScoresFile::load(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // The path is kept although nothing was read, so the first write can create the file.
    if (status.type() == std::filesystem::file_type::not_found) {
        ScoresFile file;
        file.path_ = path;
        return file;
    }
    // A directory, or a path whose status cannot be read, also ends here.
    if (status.type() != std::filesystem::file_type::regular)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    ScoresFile file = fromText(text);
    file.path_ = path;
    return file;
}

ScoresFile ScoresFile::fromText(std::string_view text)
{
    ScoresFile file;
    while (!text.empty()) {
        // Without a newline find() gives npos, and the minimum turns it into the rest of the text,
        // so an unfinished last line is read too.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Only the first tab splits: "a<TAB>b<TAB>c" gives the name "a" and the value "b<TAB>c". A
        // line without a tab is skipped, and a repeated name keeps its last value.
        if (const auto tab = line.find('\t'); tab != std::string_view::npos)
            file.values_[std::string(line.substr(0, tab))] = std::string(line.substr(tab + 1));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return file;
}

std::string ScoresFile::text() const
{
    std::string text;
    for (const auto& [name, value] : values_)
        text += name + '\t' + value + '\n';
    return text;
}

std::optional<std::string> ScoresFile::read(std::string_view name) const
{
    const auto value = values_.find(name);
    if (value == values_.end())
        return std::nullopt;
    return value->second;
}

void ScoresFile::write(std::string_view name, std::string_view value)
{
    values_[std::string(name)] = std::string(value);
    save();
}

void ScoresFile::move(std::string_view from, std::string_view to)
{
    // `from` keeps its value. When it is absent, `to` is erased, so that it becomes absent as
    // well.
    if (const auto value = read(from))
        values_[std::string(to)] = *value;
    else
        values_.erase(std::string(to));
    save();
}

void ScoresFile::save() const
{
    if (!path_)
        return;
    std::ofstream out(*path_, std::ios::binary | std::ios::trunc);
    out << text();
}

} // namespace zarvok::sim
