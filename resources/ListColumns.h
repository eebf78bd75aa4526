#pragma once

// The columns of every list view, left to right: the Windows dialogs add them
// at their start, and the browser edition's layout carries them beside the
// templates'. Widths are pixels at the default font.
#include "resource.h"

#include <array>
#include <span>
#include <string_view>

namespace zarvok {

struct ListColumn {
    std::string_view title;
    int width;
    bool rightAligned;
};

inline constexpr std::array<ListColumn, 3> marketColumns{{{"Name", 80, false}, {"Qty", 50, true}, {"Price", 75, true}}};
inline constexpr std::array<ListColumn, 3> holdingsColumns{
    {{"Name", 100, false}, {"Qty", 50, true}, {"Price", 75, true}}};
inline constexpr std::array<ListColumn, 6> loanColumns{{
    {"Name", 125, false},
    {"Pays", 35, false},
    {"Rate", 35, false},
    {"Days", 40, false},
    {"Debt", 75, false},
    {"Days Left", 75, false},
}};
inline constexpr std::array<ListColumn, 2> weaponColumns{{{"Weapon", 125, false}, {"Ammo", 45, true}}};
// The Store's Inventory and Your Inventory.
inline constexpr std::array<ListColumn, 3> storeColumns{{
    {"Name", 125, false},
    {"Type", 75, false},
    {"Price", 75, true},
}};
inline constexpr std::array<ListColumn, 4> mineColumns{{
    {"Name", 125, false},
    {"Type", 75, false},
    {"Qty", 50, true},
    {"Sell for", 75, true},
}};
inline constexpr std::array<ListColumn, 5> highScoreColumns{{
    {"#", 50, true},
    {"Score", 90, true},
    {"Name", 150, false},
    {"Rank", 125, false},
    {"Days", 50, true},
}};

struct ListViewColumns {
    int dialog;
    int control;
    std::span<const ListColumn> columns;
};

inline constexpr std::array<ListViewColumns, 7> listViewColumns{{
    {IDD_MAIN, IDC_MARKET_LIST, marketColumns},
    {IDD_MAIN, IDC_HOLDINGS_LIST, holdingsColumns},
    {IDD_FINANCES, IDC_LOAN_LIST, loanColumns},
    {IDD_FIGHT, IDC_WEAPON_LIST, weaponColumns},
    {IDD_SHOP, IDC_STORE_LIST, storeColumns},
    {IDD_SHOP, IDC_MINE_LIST, mineColumns},
    {IDD_HIGHSCORES, IDC_SCORES_LIST, highScoreColumns},
}};

} // namespace zarvok
