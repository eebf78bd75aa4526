/*
 * Checks the chart model and the arithmetic that turns it into pixels. A chart is sized first,
 * then filled, marked, named and given ranges by series index. The tests on stored state cover
 * what a mutator's return value means, what survives a resize, when the menu is rebuilt and what a
 * copy takes. The rest follow the drawing path: a series yields a vertical extent, the extent and
 * a pixel size yield a mapping, and the picture uses both for the shown series.
 */
#include "controls/ChartData.h"

#include <gtest/gtest.h>

#include <limits>

namespace zarvok::test {

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

std::vector<ChartPoint> pointsOf(const ChartData& chart, int series)
{
    return chart.series(series).points;
}

std::vector<ChartSeries> allSeries(const ChartData& chart)
{
    std::vector<ChartSeries> all;
    for (int s = 0; s < chart.seriesCount(); ++s)
        all.push_back(chart.series(s));
    return all;
}

ChartMenuItem item(int series, const char* name)
{
    return {chartSeriesItem(series), name};
}

const ChartMenuItem zoom{chartZoomItem, "Zoom in..."};
const ChartMenuItem separator{};

// Three named series with ranges, of four points: 0 holds 1, 2, 3 marked
// 0, -1, +1; 1 is full with 10 to 13; 2 is empty.
ChartData threeSeries()
{
    ChartData chart;
    // Capacity 4 leaves series 0 one free slot and fills series 1 exactly, so one more value
    // appends to the first but slides the second.
    chart.resize(3, 4);
    const std::pair<std::int32_t, std::int32_t> zero[] = {{1, 0}, {2, -1}, {3, 1}};
    for (const auto& [value, mark] : zero) {
        chart.addValue(0, value);
        // markLast acts on the newest point, so it has to follow each addValue directly.
        chart.markLast(0, mark);
    }
    for (const std::int32_t value : {10, 11, 12, 13})
        chart.addValue(1, value);
    const char* names[] = {"Zero", "One", "Two"};
    for (int s = 0; s < 3; ++s) {
        chart.setName(s, names[s]);
        chart.setRange(s, {s, 10 * s, s % 2});
    }
    return chart;
}

} // namespace

// A full series drops its oldest point to take a new one. With capacity 3, adding 4 to 1, 2, 3
// leaves 2, 3, 4, and the mark -1 moves with the value 2 from the second place to the first.
TEST(ChartData, AppendingSlidesAFullSeriesAndMarksTravelWithTheirPoints)
{
    ChartData chart;
    chart.resize(2, 3);
    EXPECT_TRUE(chart.addValue(0, 1));
    EXPECT_TRUE(chart.markLast(0, 1));
    EXPECT_TRUE(chart.addValue(0, 2));
    EXPECT_TRUE(chart.markLast(0, -1));
    EXPECT_TRUE(chart.addValue(0, 3));
    EXPECT_EQ(pointsOf(chart, 0), (std::vector<ChartPoint>{{1, 1}, {2, -1}, {3, 0}}));
    EXPECT_TRUE(chart.addValue(0, 4));
    EXPECT_EQ(pointsOf(chart, 0), (std::vector<ChartPoint>{{2, -1}, {3, 0}, {4, 0}}));
    EXPECT_TRUE(pointsOf(chart, 1).empty());

    // Any mark value is kept; an empty series has nothing to mark.
    EXPECT_TRUE(chart.markLast(0, 7));
    EXPECT_EQ(pointsOf(chart, 0).back(), (ChartPoint{4, 7}));
    EXPECT_FALSE(chart.markLast(1, 1));
    EXPECT_TRUE(pointsOf(chart, 1).empty());

    // Capacity 0 is accepted: it drops the stored points, and addValue then returns false even for
    // the shown series, since nothing changes.
    chart.resize(2, 0);
    EXPECT_FALSE(chart.addValue(0, 5));
    EXPECT_TRUE(pointsOf(chart, 0).empty());
}

// The returned bool tells the caller whether to redraw, not whether the call took effect: adding
// to the hidden series 1 stores the value and still returns false.
TEST(ChartData, OnlyChangesToTheShownSeriesAskForARedraw)
{
    ChartData chart = threeSeries();
    ASSERT_EQ(chart.current(), 0);
    EXPECT_TRUE(chart.addValue(0, 9));
    EXPECT_FALSE(chart.addValue(1, 9));
    EXPECT_TRUE(chart.markLast(0, -1));
    EXPECT_FALSE(chart.markLast(1, -1));
    EXPECT_TRUE(chart.setRange(0, {1, 2, 0}));
    EXPECT_FALSE(chart.setRange(2, {1, 2, 0}));
    EXPECT_FALSE(chart.clear(1));
    EXPECT_TRUE(chart.clear(0));
    EXPECT_FALSE(chart.select(0)); // already shown
    EXPECT_TRUE(chart.select(2));
    EXPECT_EQ(chart.current(), 2);
    EXPECT_TRUE(chart.clear(-1)); // every series, shown or not
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE(pointsOf(chart, s).empty()) << s;
    EXPECT_EQ(chart.series(1).name, "One");
    EXPECT_EQ(chart.series(1).rangeHigh, 10);
}

TEST(ChartData, SeriesIndicesOutOfRangeChangeNothing)
{
    ChartData chart = threeSeries();
    const auto before = allSeries(chart);
    const auto menu = chart.menu();
    for (const int bad : {-2, -1, 3, 1000, int32Min, int32Max}) {
        EXPECT_FALSE(chart.addValue(bad, 5)) << bad;
        EXPECT_FALSE(chart.markLast(bad, 1)) << bad;
        EXPECT_FALSE(chart.setRange(bad, {0, 1, 1})) << bad;
        EXPECT_FALSE(chart.select(bad)) << bad;
        chart.setName(bad, "Bad");
        // For clear, -1 means the whole chart; calling it here would empty the series and break
        // the comparison below.
        if (bad != -1)
            EXPECT_FALSE(chart.clear(bad)) << bad;
    }
    EXPECT_EQ(allSeries(chart), before);
    EXPECT_EQ(chart.menu(), menu);
    EXPECT_EQ(chart.current(), 0);
}

TEST(ChartData, RangesAskForTheAverageWithAnyNonzeroFlag)
{
    ChartData chart;
    chart.resize(1, 1);
    const std::pair<std::int32_t, RangeMode> cases[] = {
        {0, RangeMode::Lines}, {1, RangeMode::LinesAndAverage}, {-3, RangeMode::LinesAndAverage}};
    for (const auto& [flag, mode] : cases) {
        chart.setRange(0, {-4, 9, flag});
        EXPECT_EQ(chart.series(0).rangeMode, mode) << flag;
        EXPECT_EQ(chart.series(0).rangeLow, -4);
        EXPECT_EQ(chart.series(0).rangeHigh, 9);
    }
}

// Shrinking keeps the front of a series, unlike appending to a full one, which drops the front:
// capacity 2 turns 1, 2, 3 into 1, 2. The names and ranges of the remaining series survive even
// with capacity 0.
TEST(ChartData, ResizingKeepsWhatFitsAndShowsSeriesZero)
{
    struct Case {
        int series, capacity;
        std::vector<std::int32_t> zero, one; // values kept in series 0 and 1
    };
    const Case cases[] = {
        {4, 6, {1, 2, 3}, {10, 11, 12, 13}},
        {3, 2, {1, 2}, {10, 11}},
        {2, 4, {1, 2, 3}, {10, 11, 12, 13}},
        {3, 0, {}, {}},
    };
    for (const Case& c : cases) {
        ChartData chart = threeSeries();
        // Moves the selection off 0, so that the later check of current shows that resize reset
        // it.
        chart.select(1);
        chart.resize(c.series, c.capacity);
        SCOPED_TRACE(testing::Message() << c.series << " x " << c.capacity);
        EXPECT_EQ(chart.seriesCount(), c.series);
        EXPECT_EQ(chart.capacity(), c.capacity);
        EXPECT_EQ(chart.current(), 0);
        std::vector<ChartPoint> zero;
        const std::int32_t marks[] = {0, -1, 1};
        for (std::size_t i = 0; i < c.zero.size(); ++i)
            zero.push_back({c.zero[i], marks[i]});
        EXPECT_EQ(pointsOf(chart, 0), zero);
        std::vector<ChartPoint> one;
        for (const std::int32_t value : c.one)
            one.push_back({value, 0});
        EXPECT_EQ(pointsOf(chart, 1), one);
        EXPECT_EQ(chart.series(1).name, "One");
        EXPECT_EQ(chart.series(1).rangeLow, 1);
        EXPECT_EQ(chart.series(1).rangeHigh, 10);
        EXPECT_EQ(chart.series(1).rangeMode, RangeMode::LinesAndAverage);
        for (int s = 3; s < c.series; ++s)
            EXPECT_EQ(chart.series(s), ChartSeries{}) << s;
    }
}

// Resizing to two series removes the third together with its menu entry, without a naming call.
// Growing back does not revive it: series 2 returns in its default state.
TEST(ChartData, DroppedSeriesLoseTheirNamesAndMenuItems)
{
    ChartData chart = threeSeries();
    chart.resize(2, 4);
    EXPECT_EQ(chart.menu(), (std::vector<ChartMenuItem>{zoom, separator, item(0, "Zero"), item(1, "One")}));
    EXPECT_EQ(chart.choose(chartSeriesItem(2)), std::nullopt);
    chart.resize(3, 4);
    EXPECT_EQ(chart.series(2), ChartSeries{});
    EXPECT_EQ(chart.menu().size(), 4u);
}

// setName rebuilds the menu from scratch: zoom and separator if zoom is offered, then the named
// series by index, whatever the order of the calls. A change of the zoom switch waits for the next
// setName.
TEST(ChartData, TheMenuIsBuiltByNamingNotBySizing)
{
    ChartData chart;
    chart.resize(4, 30);
    EXPECT_TRUE(chart.menu().empty());

    chart.setName(2, "Your Health");
    EXPECT_EQ(chart.menu(), (std::vector<ChartMenuItem>{zoom, separator, item(2, "Your Health")}));
    chart.setName(0, "Your Cash");
    chart.setName(3, "Acid");
    EXPECT_EQ(chart.menu(), (std::vector<ChartMenuItem>{zoom, separator, item(0, "Your Cash"),
                                                        item(2, "Your Health"), item(3, "Acid")}));
    chart.setName(2, std::nullopt);
    EXPECT_FALSE(chart.series(2).name.has_value());
    EXPECT_EQ(chart.menu(), (std::vector<ChartMenuItem>{zoom, separator, item(0, "Your Cash"), item(3, "Acid")}));

    chart.setOfferZoom(false);
    EXPECT_EQ(chart.menu().front(), zoom); // until the next rebuild
    chart.setName(0, "Cash");
    EXPECT_EQ(chart.menu(), (std::vector<ChartMenuItem>{item(0, "Cash"), item(3, "Acid")}));

    ChartData unnamed;
    unnamed.resize(2, 2);
    unnamed.setName(1, std::nullopt);
    EXPECT_EQ(unnamed.menu(), (std::vector<ChartMenuItem>{zoom, separator}));
}

// choose reports what kind of item was picked and performs the selection itself. Unlike select, it
// treats the series already shown as a success, and zoom leaves the selection alone.
TEST(ChartData, ChoosingAMenuItem)
{
    ChartData chart = threeSeries();
    EXPECT_EQ(chart.choose(chartSeriesItem(2)), ChartMenuChoice::Series);
    EXPECT_EQ(chart.current(), 2);
    EXPECT_EQ(chart.choose(chartSeriesItem(2)), ChartMenuChoice::Series); // shown again
    EXPECT_EQ(chart.choose(chartZoomItem), ChartMenuChoice::Zoom);
    EXPECT_EQ(chart.current(), 2);
    for (const int other : {0, 2, 99, chartSeriesItem(3), chartSeriesItem(-1)})
        EXPECT_EQ(chart.choose(other), std::nullopt) << other;
    EXPECT_EQ(chart.current(), 2);
}

// copyFrom takes size, points, names, ranges and selection, but the caption and zoom switches stay
// with each chart. The menu follows the copy's own switch, so the zoom entry present in the source
// is absent here.
TEST(ChartData, ACopyTakesEverythingButItsOwnSwitchesAndStaysASnapshot)
{
    ChartData source = threeSeries();
    source.select(2);
    source.setShowCaption(false);

    ChartData copy;
    copy.resize(5, 1);
    copy.setOfferZoom(false);
    copy.copyFrom(source);
    EXPECT_EQ(allSeries(copy), allSeries(source));
    EXPECT_EQ(copy.capacity(), 4);
    EXPECT_EQ(copy.current(), 2);
    EXPECT_TRUE(copy.showCaption());
    EXPECT_FALSE(copy.offerZoom());
    EXPECT_EQ(copy.menu(), (std::vector<ChartMenuItem>{item(0, "Zero"), item(1, "One"), item(2, "Two")}));

    source.addValue(2, 77);
    source.setName(1, "Changed");
    EXPECT_TRUE(pointsOf(copy, 2).empty());
    EXPECT_EQ(copy.series(1).name, "One");

    copy.copyFrom(copy);
    EXPECT_EQ(copy.series(1).name, "One");
    EXPECT_EQ(copy.menu().size(), 3u);
}

// The low starts at the largest 32-bit value and the high at 0, so negative points keep 0 on top.
// Equal ends are widened by 1 each way, once for the points and again after a range is folded in:
// 100, 100 becomes 99 to 101, then a range of 0 to 100 makes it 0 to 101.
TEST(ChartData, VerticalExtent)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> values;
        std::optional<ChartRange> range;
        std::int64_t low, high;
    };
    const std::int64_t big = int32Max;
    const Case cases[] = {
        {"empty, no range", {}, {}, big, 0},
        {"spread", {-5, 7, 3}, {}, -5, 7},
        {"positive", {40, 60}, {}, 40, 60},
        {"all negative", {-30, -10}, {}, -30, 0},
        {"flat widened", {5, 5, 5}, {}, 4, 6},
        {"single zero widened", {0}, {}, -1, 1},
        {"flat, then the range", {100, 100}, ChartRange{0, 100, 0}, 0, 101},
        {"range folded in", {40, 60}, ChartRange{20, 80, 1}, 20, 80},
        {"points beyond the range", {-10, 500}, ChartRange{20, 80, 1}, -10, 500},
        {"empty with a range", {}, ChartRange{10, 30, 0}, 10, 30},
        {"empty with a negative range", {}, ChartRange{-20, -10, 1}, -20, 0},
        {"empty with a range on zero", {}, ChartRange{0, 0, 0}, -1, 1},
        {"largest flat", {int32Max, int32Max}, {}, big - 1, big + 1},
        {"smallest, with 0 on top", {int32Min}, {}, std::int64_t{int32Min}, 0},
        {"full 32-bit span", {int32Min, int32Max}, {}, std::int64_t{int32Min}, big},
    };
    for (const Case& c : cases) {
        ChartSeries series;
        for (const std::int32_t value : c.values)
            series.points.push_back({value, 0});
        if (c.range) {
            series.rangeLow = c.range->low;
            series.rangeHigh = c.range->high;
            series.rangeMode = RangeMode::Lines;
        }
        const VerticalExtent extent = verticalExtent(series);
        EXPECT_EQ(extent.low, c.low) << c.what;
        EXPECT_EQ(extent.high, c.high) << c.what;
    }
}

// x is (width - 1) * index / (capacity - 1), and y is height - 1 minus (height - 1) * (value -
// low) / (high - low). The product comes before the division: 50 * 25 / 100 is 12.5, cut to 12, so
// y is 38.
TEST(ChartData, MappingTruncatesExactProductsTowardZero)
{
    struct Case {
        int width, height, capacity;
        VerticalExtent extent;
        int index, x;
        std::int64_t value;
        int y;
    };
    // The wide extents need 64-bit products: 300 * 25,000,000 is 7.5 billion. Capacity 1 has no
    // step between points, and index 0 then lies at x 0.
    const Case cases[] = {
        {101, 51, 5, {0, 100}, 0, 0, 0, 50},
        {101, 51, 5, {0, 100}, 4, 100, 100, 0},
        {101, 51, 5, {0, 100}, 1, 25, 25, 38},
        {101, 51, 3, {20, 80}, 1, 50, 40, 34},
        {64, 48, 30, {-30, 0}, 15, 32, -10, 16},
        {64, 48, 30, {-30, 0}, 29, 63, 0, 0},
        {101, 301, 3, {20'000'000, 50'000'000}, 2, 100, 45'000'000, 50},
        {101, 1001, 2, {int32Min, int32Max}, 1, 100, 0, 500},
        {101, 1001, 2, {int32Min, int32Max}, 0, 0, int32Max, 0},
        {101, 51, 1, {-1, 1}, 0, 0, 0, 25},
    };
    for (const Case& c : cases) {
        const ChartMapping map(c.width, c.height, c.capacity, c.extent);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " capacity " << c.capacity << " extent "
                                        << c.extent.low << ".." << c.extent.high);
        EXPECT_EQ(map.x(c.index), c.x) << "index " << c.index;
        EXPECT_EQ(map.y(c.value), c.y) << "value " << c.value;
    }
}

// The picture holds ready pixel positions: guide rows for the range, the line, a cross on the
// newest point and the marked points. The average row is the middle of the range, not of the
// points: (30 + 90) / 2 is 60, which gives row 15.
TEST(ChartData, PictureOfTheShownSeries)
{
    ChartData chart;
    chart.resize(2, 5);
    chart.setName(1, "Acid");
    chart.setRange(1, {30, 90, 1});
    for (const std::int32_t value : {0, 40, 80, 80, 20})
        chart.addValue(1, value);
    chart.markLast(1, 7);
    chart.select(1);

    // Extent 0..90 on 101 x 46 pixels: y(v) = 45 - v / 2, x(i) = 25 i.
    auto picture = pictureOf(chart, 101, 46);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->lowRow, 30);
    EXPECT_EQ(picture->highRow, 0);
    EXPECT_EQ(picture->averageRow, 15);
    EXPECT_EQ(picture->cross, (PixelPoint{100, 35}));
    EXPECT_EQ(picture->line, (std::vector<PixelPoint>{{0, 45}, {25, 25}, {50, 5}, {75, 5}, {100, 35}}));
    EXPECT_TRUE(picture->gains.empty());
    EXPECT_TRUE(picture->losses.empty());
    EXPECT_EQ(picture->caption, "Acid");

    ChartData marked;
    marked.resize(1, 5);
    // Mark 1 becomes a gain and -1 a loss; the 2 at the third point lands in neither list.
    for (const auto& [value, mark] : std::vector<std::pair<int, int>>{{0, 1}, {40, -1}, {80, 2}, {80, -1}, {20, 1}}) {
        marked.addValue(0, value);
        marked.markLast(0, mark);
    }
    marked.setShowCaption(false);
    marked.setName(0, "Shown nowhere");
    picture = pictureOf(marked, 101, 41); // extent 0..80: y(v) = 40 - v / 2
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->lowRow || picture->highRow || picture->averageRow);
    EXPECT_EQ(picture->gains, (std::vector<PixelPoint>{{0, 40}, {100, 30}}));
    EXPECT_EQ(picture->losses, (std::vector<PixelPoint>{{25, 20}, {75, 0}}));
    EXPECT_FALSE(picture->caption);
}

// The extent runs from -20 to 0, so on 51 rows -10 lies at 25. The average -15 gives 50 * 5 / 20 =
// 12.5, cut to 12, hence row 38.
TEST(ChartData, PictureOfFewerThanTwoPoints)
{
    ChartData chart;
    chart.resize(1, 30);
    chart.setRange(0, {-20, -10, 1});
    {
        // Empty: the range from its low to 0.
        const auto picture = pictureOf(chart, 64, 51);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->lowRow, 50);
        EXPECT_EQ(picture->highRow, 25);
        EXPECT_EQ(picture->averageRow, 38);
        EXPECT_FALSE(picture->cross);
        EXPECT_TRUE(picture->line.empty());
        EXPECT_FALSE(picture->caption);
    }
    // One point is enough for the cross but not for a line, and its gain mark is left out as well.
    chart.addValue(0, -15);
    chart.markLast(0, 1);
    const auto picture = pictureOf(chart, 64, 51);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->cross, (PixelPoint{0, 38}));
    EXPECT_TRUE(picture->line.empty());
    EXPECT_TRUE(picture->gains.empty());
}

} // namespace zarvok::test
