#pragma once

#include "ports/SettingsStore.h"

#include <map>
#include <optional>
#include <string>

namespace zarvok::sim {

// The settings key in memory, kept in a file of "name<TAB>value" lines when
// one is given. The key is always present and holds strings only.
class ScoresFile : public SettingsStore {
public:
    ScoresFile() = default;
    // Reads `path`; a file that does not exist yet is an empty table. Nothing
    // when the file exists but cannot be read.
    static std::optional<ScoresFile> load(const std::string& path);
    // The table of "name<TAB>value" lines, kept in memory only.
    static ScoresFile fromText(std::string_view text);
    // The values as "name<TAB>value" lines, in name order.
    std::string text() const;

    bool isOpen() const override { return true; }
    bool has(std::string_view name) const override { return values_.contains(name); }
    std::optional<std::string> read(std::string_view name) const override;
    void write(std::string_view name, std::string_view value) override;
    void move(std::string_view from, std::string_view to) override;

private:
    void save() const;

    std::optional<std::string> path_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace zarvok::sim
