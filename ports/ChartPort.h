#pragma once

#include <cstdint>
#include <string_view>

namespace zarvok {

struct ChartRange {
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::int32_t showAverage = 0;
};

// The main window's history chart (control 707): one call per chart message.
class ChartPort {
public:
    virtual ~ChartPort() = default;
    virtual void setSize(int series, int points) = 0;          // HCM_SETSIZE
    virtual void addValue(int series, std::int32_t value) = 0; // HCM_ADDVALUE
    virtual void clear(int series) = 0;                        // HCM_CLEAR, -1 for all
    virtual void setName(int series, std::string_view name) = 0; // HCM_SETNAME
    virtual void select(int series) = 0;                       // HCM_SELECT
    virtual void markLast(int series, int mark) = 0;           // HCM_MARKLAST
    virtual void setRange(int series, const ChartRange& range) = 0; // HCM_SETRANGE
};

// Series of the main window's chart.
inline constexpr int cashSeries = 0;
inline constexpr int debtSeries = 1;
inline constexpr int healthSeries = 2;
inline constexpr int chartSeriesCount = 20;
constexpr int priceSeries(int good) { return 3 + good; }

} // namespace zarvok
