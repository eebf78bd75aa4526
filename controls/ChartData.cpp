/*
 * Keeps the series and popup menu of a chart and turns the shown series into pixel positions,
 * without drawing anything itself. Edits ignore an unknown series index, and those that return a
 * flag tell the caller whether the shown picture changed. pictureOf reads the current series,
 * takes its value bounds from verticalExtent and places the points through ChartMapping. The menu
 * is derived from the series names, so naming and copying rebuild it, while a resize only trims
 * it.
 */
#include "controls/ChartData.h"

#include <algorithm>
#include <limits>

namespace zarvok {

namespace {

constexpr bool isSeriesItem(const ChartMenuItem& item)
{
    return item.id != 0 && item.id != chartZoomItem;
}

void widenIfFlat(VerticalExtent& extent)
{
    if (extent.high == extent.low) {
        ++extent.high;
        --extent.low;
    }
}

} // namespace

void ChartData::resize(int seriesCount, int capacity)
{
    seriesCount = std::max(seriesCount, 0);
    capacity = std::max(capacity, 0);
    // Series added here start empty and unnamed; those that remain keep their names, ranges and
    // points.
    series_.resize(static_cast<std::size_t>(seriesCount));
    for (ChartSeries& series : series_) {
        if (series.points.size() > static_cast<std::size_t>(capacity))
            series.points.resize(static_cast<std::size_t>(capacity));
    }
    capacity_ = capacity;
    current_ = 0;
    // A menu item left for a dropped series would show a series that is gone.
    std::erase_if(menu_, [&](const ChartMenuItem& item) {
        // With two series left, items 102 and up go. The zoom item and the separator stay, because
        // isSeriesItem rejects them.
        return isSeriesItem(item) && item.id >= chartSeriesItem(seriesCount);
    });
}

bool ChartData::addValue(int series, std::int32_t value)
{
    if (!hasSeries(series) || capacity_ == 0)
        return false;
    auto& points = series_[static_cast<std::size_t>(series)].points;
    // A full series drops its oldest point first: with capacity 3, adding 4 to 1, 2, 3 leaves 2,
    // 3, 4. The erase moves every remaining point, so the cost grows with the capacity.
    if (points.size() == static_cast<std::size_t>(capacity_))
        points.erase(points.begin());
    points.push_back({value, 0});
    return series == current_;
}

bool ChartData::clear(int series)
{
    if (series == -1) {
        for (ChartSeries& each : series_)
            each.points.clear();
        return true;
    }
    if (!hasSeries(series))
        return false;
    series_[static_cast<std::size_t>(series)].points.clear();
    return series == current_;
}

void ChartData::setName(int series, std::optional<std::string_view> name)
{
    if (!hasSeries(series))
        return;
    auto& stored = series_[static_cast<std::size_t>(series)].name;
    if (name)
        stored = std::string(*name);
    else
        stored.reset();
    // A series without a name gets no menu item, so removing a name also removes its entry.
    rebuildMenu();
}

bool ChartData::select(int series)
{
    if (!hasSeries(series) || series == current_)
        return false;
    current_ = series;
    return true;
}

bool ChartData::markLast(int series, std::int32_t mark)
{
    if (!hasSeries(series))
        return false;
    auto& points = series_[static_cast<std::size_t>(series)].points;
    if (points.empty())
        return false;
    points.back().mark = mark;
    return series == current_;
}

bool ChartData::setRange(int series, const ChartRange& range)
{
    if (!hasSeries(series))
        return false;
    ChartSeries& target = series_[static_cast<std::size_t>(series)];
    target.rangeLow = range.low;
    target.rangeHigh = range.high;
    target.rangeMode = range.showAverage != 0 ? RangeMode::LinesAndAverage : RangeMode::Lines;
    return series == current_;
}

void ChartData::copyFrom(const ChartData& source)
{
    series_ = source.series_;
    capacity_ = source.capacity_;
    current_ = source.current_;
    // Rebuilt rather than copied, because this chart's own zoom switch decides whether the zoom
    // item is in it.
    rebuildMenu();
}

std::optional<ChartMenuChoice> ChartData::choose(int itemId)
{
    if (itemId == chartZoomItem)
        return ChartMenuChoice::Zoom;
    // Item 102 stands for series 2; ids below 100, such as the separator's 0, choose nothing.
    if (itemId < chartSeriesItem(0) || !hasSeries(itemId - chartSeriesItem(0)))
        return std::nullopt;
    current_ = itemId - chartSeriesItem(0);
    return ChartMenuChoice::Series;
}

void ChartData::rebuildMenu()
{
    menu_.clear();
    if (offerZoom_) {
        menu_.push_back({chartZoomItem, chartZoomText});
        menu_.push_back({});
    }
    for (int series = 0; series < seriesCount(); ++series) {
        if (const auto& name = series_[static_cast<std::size_t>(series)].name)
            menu_.push_back({chartSeriesItem(series), *name});
    }
}

VerticalExtent verticalExtent(const ChartSeries& series)
{
    // High starts at 0, so a series of negative values has 0 as its top. An empty series leaves
    // low above high unless a range follows, and pictureOf maps no row for it then.
    VerticalExtent extent{std::numeric_limits<std::int32_t>::max(), 0};
    for (const ChartPoint& point : series.points) {
        extent.high = std::max<std::int64_t>(extent.high, point.value);
        extent.low = std::min<std::int64_t>(extent.low, point.value);
    }
    widenIfFlat(extent);
    if (series.rangeMode != RangeMode::None) {
        extent.low = std::min<std::int64_t>(extent.low, series.rangeLow);
        extent.high = std::max<std::int64_t>(extent.high, series.rangeHigh);
    }
    // Only an empty series whose range collapses onto 0 gets here flat: its
    // line then sits at mid-height.
    widenIfFlat(extent);
    return extent;
}

int ChartMapping::x(int index) const
{
    // With room for one point it sits on the left edge, as a first point does.
    if (capacity_ <= 1)
        return 0;
    // Width 101 and capacity 11 put index 5 at 5 * 100 / 10 = 50. The product is taken in 64 bits,
    // as it can exceed an int.
    return static_cast<int>(std::int64_t{index} * (width_ - 1) / (capacity_ - 1));
}

int ChartMapping::y(std::int64_t value) const
{
    const std::int64_t span = extent_.high - extent_.low;
    if (span == 0)
        return height_ - 1;
    // Rows count downwards, hence the subtraction: with height 101 and extent 0..200, value 50
    // lands on row 100 - 50 * 100 / 200 = 75.
    return static_cast<int>(height_ - 1 - (value - extent_.low) * (height_ - 1) / span);
}

std::optional<ChartPicture> pictureOf(const ChartData& chart, int width, int height)
{
    // The current index is 0 even in a chart without series, so this must precede series(), whose
    // at() would throw.
    if (!chart.hasSeries(chart.current()))
        return std::nullopt;
    const ChartSeries& series = chart.series(chart.current());
    const ChartMapping map(width, height, chart.capacity(), verticalExtent(series));

    ChartPicture picture;
    if (series.rangeMode != RangeMode::None) {
        picture.lowRow = map.y(series.rangeLow);
        picture.highRow = map.y(series.rangeHigh);
    }
    // Two 32-bit bounds can overflow when added, so the sum is made in 64 bits.
    if (series.rangeMode == RangeMode::LinesAndAverage)
        picture.averageRow = map.y((std::int64_t{series.rangeLow} + series.rangeHigh) / 2);

    const auto& points = series.points;
    if (!points.empty()) {
        // Points fill the chart from the left, so the cross moves right with each value until the
        // series is full, then stays in the last column.
        const int newest = static_cast<int>(points.size()) - 1;
        picture.cross = PixelPoint{map.x(newest), map.y(points.back().value)};
    }
    if (points.size() >= 2) {
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            const ChartPoint& point = points[static_cast<std::size_t>(i)];
            const PixelPoint at{map.x(i), map.y(point.value)};
            picture.line.push_back(at);
            if (point.mark == 1)
                picture.gains.push_back(at);
            else if (point.mark == -1)
                picture.losses.push_back(at);
        }
    }
    if (chart.showCaption() && series.name)
        picture.caption = *series.name;
    return picture;
}

} // namespace zarvok
