#pragma once

#include "ports/MainView.h"
#include "rules/ArmsCatalogue.h"
#include "rules/Catalogue.h"
#include "rules/LoanSharks.h"
#include "rules/Random.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarvok {

class ChartPort;
class DialogPort;
class MessageBoxPort;
class SettingsStore;
class SoundPort;

struct GameState {
    std::int32_t cash = 0;
    std::int32_t bank = 0;
    std::int32_t day = 0;
    std::int32_t lastDay = 0;
    std::int32_t rank = 0;
    std::int32_t rankStreak = 0;
    std::int32_t health = 0;
    bool inProgress = false;
};

// The per-game columns of a goods row.
struct GoodState {
    std::int32_t swing = 0;
    std::int8_t rumour = 0;
    std::int32_t supply = 0;
    std::int32_t price = 0;
    std::int32_t held = 0;
    std::int32_t paid = 0;
    std::int32_t targetPrice = 0;
};

struct MarketEntry {
    int good = 0;
    int trend = 1;
};

// What the two lists of the main window hold, in list order, and which good
// each has selected. Rules depend on the order (a theft picks a row by position).
struct MainLists {
    std::vector<MarketEntry> market;
    std::vector<int> holdings;
    std::optional<int> marketSelection;
    std::optional<int> holdingsSelection;
    // Set while one list's selection is carried over to the other.
    bool coupling = false;
};

// Everything outside the engine that a game talks to.
struct Ports {
    MainView& main;
    ChartPort& chart;
    SoundPort& sound;
    MessageBoxPort& boxes;
    DialogPort& dialogs;
    SettingsStore& settings;
};

class Game {
public:
    explicit Game(const Ports& ports) : ports(ports) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const Rank& rank() const { return ranks[static_cast<std::size_t>(state.rank)]; }
    bool isDead() const { return state.health <= 0; }

    Ports ports;
    Random random;
    GameState state;
    std::array<GoodState, goodCount> goods{};
    std::array<bool, rankCount> bonusGranted{};
    std::array<Loan, sharkCount> loans{};
    std::array<ArmsCount, armsCount> arms{};
    MainLists lists;
    MainControls controls;
};

std::int32_t totalHeld(const Game& game);
std::int32_t totalDebt(const Game& game);

// A new target (or opening) price for a good: from B/2 to B/2 + B - 1.
std::int32_t drawFreshPrice(Game& game, int good);

// Saturates a sum or product worked out in 64 bits into the game's 32-bit money.
std::int32_t clampToInt32(std::int64_t value);

} // namespace zarvok
