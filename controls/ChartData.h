#pragma once

#include "ports/ChartPort.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok {

// Popup-menu item identifiers of the history chart.
inline constexpr int chartZoomItem = 1001;
constexpr int chartSeriesItem(int series) { return 100 + series; }
inline constexpr const char* chartZoomText = "Zoom in...";

struct ChartMenuItem {
    int id = 0; // 0 for the separator
    std::string text;
    friend bool operator==(const ChartMenuItem&, const ChartMenuItem&) = default;
};

enum class RangeMode : std::int32_t { None = 0, Lines = 1, LinesAndAverage = 2 };

struct ChartPoint {
    std::int32_t value = 0;
    std::int32_t mark = 0; // +1 sold, -1 bought, 0 none; other values draw nothing
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartSeries {
    std::vector<ChartPoint> points; // oldest first, at most the chart's capacity
    std::int32_t rangeLow = 0;
    std::int32_t rangeHigh = 0;
    RangeMode rangeMode = RangeMode::None;
    std::optional<std::string> name;
    friend bool operator==(const ChartSeries&, const ChartSeries&) = default;
};

enum class ChartMenuChoice { Series, Zoom };

// What a history chart holds: a fixed number of series, each a sliding run
// of at most `capacity` points, the series shown and the items of its popup
// menu. Changes that return a flag return true when the picture must be
// redrawn.
class ChartData {
public:
    int seriesCount() const { return static_cast<int>(series_.size()); }
    int capacity() const { return capacity_; }
    int current() const { return current_; }
    bool hasSeries(int series) const { return series >= 0 && series < seriesCount(); }
    const ChartSeries& series(int index) const { return series_.at(static_cast<std::size_t>(index)); }
    const std::vector<ChartMenuItem>& menu() const { return menu_; }

    bool showCaption() const { return showCaption_; }
    bool offerZoom() const { return offerZoom_; }
    void setShowCaption(bool on) { showCaption_ = on; }
    // Takes effect when the menu is next rebuilt (naming, copying).
    void setOfferZoom(bool on) { offerZoom_ = on; }

    // Keeps what fits: each kept series keeps its oldest `capacity` points.
    // Shows series 0; the menu loses the items of dropped series only.
    void resize(int seriesCount, int capacity);
    bool addValue(int series, std::int32_t value);
    // `series` -1 empties every series.
    bool clear(int series);
    void setName(int series, std::optional<std::string_view> name);
    bool select(int series);
    bool markLast(int series, std::int32_t mark);
    bool setRange(int series, const ChartRange& range);
    // Everything but this chart's own caption and zoom switches.
    void copyFrom(const ChartData& source);
    // A chosen series item also shows that series.
    std::optional<ChartMenuChoice> choose(int itemId);

private:
    void rebuildMenu();

    std::vector<ChartSeries> series_;
    int capacity_ = 0;
    int current_ = 0;
    bool showCaption_ = true;
    bool offerZoom_ = true;
    std::vector<ChartMenuItem> menu_; // empty until the first naming or copy
};

// Value bounds of the picture, wide enough for any product of a 32-bit
// difference and a pixel count.
struct VerticalExtent {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// The series' points with 0 always in view, widened by one each side when
// flat, then stretched to its normal range.
VerticalExtent verticalExtent(const ChartSeries& series);

// Places point indices and values on a client area of width x height pixels:
// index capacity - 1 on the rightmost column, extent.high on the top row.
class ChartMapping {
public:
    ChartMapping(int width, int height, int capacity, VerticalExtent extent)
        : width_(width), height_(height), capacity_(capacity), extent_(extent) {}
    int x(int index) const;
    int y(std::int64_t value) const;

private:
    int width_;
    int height_;
    int capacity_;
    VerticalExtent extent_;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// What the shown series looks like, in pixel rows and columns.
struct ChartPicture {
    std::optional<int> lowRow;
    std::optional<int> highRow;
    std::optional<int> averageRow;
    std::optional<PixelPoint> cross; // the newest point
    std::vector<PixelPoint> line;    // every point, once there are two
    std::vector<PixelPoint> gains;   // circled green, once there are two points
    std::vector<PixelPoint> losses;  // circled red, likewise
    std::optional<std::string> caption;
};

// Nothing for a chart without series (never sized).
std::optional<ChartPicture> pictureOf(const ChartData& chart, int width, int height);

} // namespace zarvok
