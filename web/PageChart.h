#pragma once

#include "controls/ChartData.h"
#include "ports/ChartPort.h"
#include "web/EventStream.h"

#include <string>

namespace zarvok::web {

// The main window's history chart for the page: the chart's calls change the
// same data the Win32 control keeps, and tell the page to draw it again.
class PageChart : public ChartPort {
public:
    PageChart(ChartData& data, EventStream& events) : data_(data), events_(events) {}
    void setSize(int series, int points) override;
    void addValue(int series, std::int32_t value) override;
    void clear(int series) override;
    void setName(int series, std::string_view name) override;
    void select(int series) override;
    void markLast(int series, int mark) override;
    void setRange(int series, const ChartRange& range) override;

private:
    void changed(bool redraw);
    ChartData& data_;
    EventStream& events_;
};

// What the page draws for `chart` on a width x height canvas, as JSON:
// {"current", "names": [...], "menu": [{"id", "text"}], "picture": null or
// {"lowRow", "highRow", "averageRow", "cross", "line", "gains", "losses",
// "caption"}}, points as [x, y], rows and caption null when absent.
std::string chartJson(const ChartData& chart, int width, int height);

} // namespace zarvok::web
