#include "sim/ScoresFile.h"

#include <filesystem>
#include <fstream>

namespace zarvok::sim {

std::optional<ScoresFile> ScoresFile::load(const std::string& path)
{
    ScoresFile file;
    file.path_ = path;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return file;
    if (status.type() != std::filesystem::file_type::regular)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            file.values_[line.substr(0, tab)] = line.substr(tab + 1);
    }
    if (in.bad())
        return std::nullopt;
    return file;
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
    for (const auto& [name, value] : values_)
        out << name << '\t' << value << '\n';
}

} // namespace zarvok::sim
