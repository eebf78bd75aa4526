/*
 * Keeps a chart's data in step with calls from the game and tells the page when to draw again. The
 * event carries no data: the page fetches the picture separately as JSON, built here from the
 * chart's series names, menu and computed pixel positions. Most changes announce a redraw only if
 * the chart data reports that one is needed.
 */
#include "web/PageChart.h"

#include <optional>
#include <vector>

namespace zarvok::web {

void PageChart::changed(bool redraw)
{
    // The temporary event ends with this statement, which completes its line in the stream at
    // once.
    if (redraw)
        events_.event("chart");
}

void PageChart::setSize(int series, int points)
{
    // Negative sizes are raised to zero before they reach the chart data.
    data_.resize(std::max(series, 0), std::max(points, 0));
    changed(true);
}

void PageChart::addValue(int series, std::int32_t value)
{
    changed(data_.addValue(series, value));
}

void PageChart::clear(int series)
{
    changed(data_.clear(series));
}

void PageChart::setName(int series, std::string_view name)
{
    // The naming call's result is not consulted, so a redraw is announced for every rename.
    data_.setName(series, name);
    changed(true);
}

void PageChart::select(int series)
{
    changed(data_.select(series));
}

void PageChart::markLast(int series, int mark)
{
    changed(data_.markLast(series, mark));
}

void PageChart::setRange(int series, const ChartRange& range)
{
    changed(data_.setRange(series, range));
}

namespace {

std::string row(const std::optional<int>& at)
{
    // A missing row becomes a bare JSON null, which the page can tell apart from row 0.
    return at ? std::to_string(*at) : "null";
}

std::string point(const PixelPoint& at)
{
    return "[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]";
}

std::string points(const std::vector<PixelPoint>& all)
{
    std::string out = "[";
    // Only the opening bracket is present before the first point, so a longer string means a comma
    // is due: (1,2) and (3,4) give [[1,2],[3,4]].
    for (const PixelPoint& at : all)
        out += (out.size() > 1 ? "," : "") + point(at);
    return out + "]";
}

} // namespace

std::string chartJson(const ChartData& chart, int width, int height)
{
    std::string names = "[";
    // Unnamed series still get an empty string, so a name's position in the array stays equal to
    // its series index.
    for (int series = 0; series < chart.seriesCount(); ++series)
        names += (series ? "," : "") + jsonString(chart.series(series).name.value_or(""));
    names += "]";
    std::string menu = "[";
    for (const ChartMenuItem& item : chart.menu())
        menu += (menu.size() > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(item.id) +
                ",\"text\":" + jsonString(item.text) + "}";
    menu += "]";
    std::string picture = "null";
    // When no picture comes back for this size, the field stays null while the names and menu are
    // still sent.
    if (const auto drawn = pictureOf(chart, width, height)) {
        picture = "{\"lowRow\":" + row(drawn->lowRow) + ",\"highRow\":" + row(drawn->highRow) +
                  ",\"averageRow\":" + row(drawn->averageRow) +
                  ",\"cross\":" + (drawn->cross ? point(*drawn->cross) : "null") + ",\"line\":" + points(drawn->line) +
                  ",\"gains\":" + points(drawn->gains) + ",\"losses\":" + points(drawn->losses) +
                  ",\"caption\":" + (drawn->caption ? jsonString(*drawn->caption) : "null") + "}";
    }
    return "{\"current\":" + std::to_string(chart.current()) + ",\"names\":" + names + ",\"menu\":" + menu +
           ",\"picture\":" + picture + "}";
}

} // namespace zarvok::web
