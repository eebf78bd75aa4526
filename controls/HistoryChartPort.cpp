/*
 * Each chart call becomes one synchronous message to the chart window, so a pointer passed along,
 * such as the range's, only has to stay valid until the call returns.
 */
#include "controls/HistoryChartPort.h"

#include "controls/HistoryChart.h"

#include <string>

namespace zarvok::win32 {

void HistoryChartPort::send(UINT message, int series, LPARAM lParam) const
{
    // Sign-extended, so that -1 (every series) reads back as -1.
    SendMessageA(chart_, message, static_cast<WPARAM>(static_cast<INT_PTR>(series)), lParam);
}

void HistoryChartPort::setSize(int series, int points)
{
    send(HCM_SETSIZE, series, points);
}

void HistoryChartPort::addValue(int series, std::int32_t value)
{
    send(HCM_ADDVALUE, series, value);
}

void HistoryChartPort::clear(int series)
{
    send(HCM_CLEAR, series, 0);
}

void HistoryChartPort::setName(int series, std::string_view name)
{
    // A string_view need not end in a null character, which the receiver relies on to find the
    // end, so a terminated copy is sent.
    const std::string text(name);
    send(HCM_SETNAME, series, reinterpret_cast<LPARAM>(text.c_str()));
}

void HistoryChartPort::select(int series)
{
    send(HCM_SELECT, series, 0);
}

void HistoryChartPort::markLast(int series, int mark)
{
    send(HCM_MARKLAST, series, mark);
}

void HistoryChartPort::setRange(int series, const ChartRange& range)
{
    send(HCM_SETRANGE, series, reinterpret_cast<LPARAM>(&range));
}

} // namespace zarvok::win32
