#pragma once

#include "ports/LogPort.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zarvok {

enum class MainList { Market, Holdings };

// One row of the market or holdings list, as the list shows it.
struct ListRow {
    int good = 0;
    std::string name;
    std::string qty;
    std::string price;
    int trend = 1; // market only: 0 fallen, 1 unchanged, 2 risen
};

// Enabled states and labels of the main window's game controls.
struct MainControls {
    bool tomorrow = false;
    bool finances = false;
    bool shopping = false;
    bool hospital = false;
    bool marketList = false;
    bool holdingsList = false;
    bool buy = false;
    bool sell = false;
    bool dump = false;
    std::string newGameLabel = "&New Game";
    std::string tomorrowLabel = "&Tomorrow";
    friend bool operator==(const MainControls&, const MainControls&) = default;
};

// The texts of the status panel and the holdings caption.
// A health bar as shown: its position and the colour of its band.
struct HealthShown {
    std::int32_t health = 0;
    Colour colour;
    friend bool operator==(const HealthShown&, const HealthShown&) = default;
};

struct StatusPanel {
    std::string cash;
    std::string bank;
    std::string debt;
    std::string day;
    std::string rank;
    std::string holdingsCaption;
    HealthShown health;
};

// What the engine shows in the main window. The lists are changed in place,
// one row at a time; rows are found by their good.
class MainView {
public:
    virtual ~MainView() = default;
    virtual LogPort& log() = 0;
    virtual void showControls(const MainControls& controls) = 0;
    virtual void showStatus(const StatusPanel& status) = 0;

    // The market list is emptied and refilled row by row; `marketFilled`
    // says the day's rows are all there.
    virtual void marketCleared() = 0;
    virtual void marketFilled() = 0;
    virtual void marketAppended(const ListRow& row) = 0;
    virtual void marketUpdated(const ListRow& row) = 0;
    virtual void holdingsCleared() = 0;
    virtual void holdingsAppended(const ListRow& row) = 0;
    virtual void holdingsUpdated(const ListRow& row) = 0;
    virtual void holdingsRemoved(int good) = 0;
    // Selects the good's row in the list alone, or clears the list's selection.
    virtual void showSelection(MainList list, std::optional<int> good) = 0;
};

} // namespace zarvok
