#pragma once

#include "SiteProcess.h"
#include "TempFolder.h"
#include "site/CodeValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::site::test {

std::string readFile(const std::filesystem::path& path);

// The body of an answer as JSON; null when there was no answer or it is no JSON.
nlohmann::json jsonOf(const std::optional<ClientResponse>& result);

// A game the benchmark's bot played in zarvok-sim to its end: its replay as
// zarvok-sim recorded it, and the record zarvok-sim's High Scores window
// printed for it.
struct PlayedGame {
    std::string replay;
    Submission record;
};

// A zarvok-site on its own SQLite file, with what its tests send to it.
class SiteTest : public ::testing::Test {
protected:
    std::string database() const { return "sqlite:" + (folder.path() / "site.sqlite").string(); }

    std::optional<ClientResponse> post(SiteProcess& site, std::string_view code);
    // Submits a code made here; its entry's id.
    std::int64_t added(SiteProcess& site, std::string_view record, std::uint32_t seed = 1);
    std::optional<ClientResponse> postReplay(SiteProcess& site, std::string_view replay);

    // The bot's games of the seeds (`--seed`) or dates (`--daily`) given, the
    // first `count` of them that enter a table: a game that dies in debt or
    // ends below zero enters none.
    std::vector<PlayedGame> botGames(std::string_view option, const std::vector<std::string>& values,
                                     std::size_t count);

    TempFolder folder;
};

} // namespace zarvok::site::test
