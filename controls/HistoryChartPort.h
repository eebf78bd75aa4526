/*
 * Lets code written against ChartPort drive a chart window through its handle, with the window's
 * own procedure doing the work.
 */
#pragma once

#include "ports/ChartPort.h"

#include <windows.h>

namespace zarvok::win32 {

// The engine's chart calls as real messages to a history chart window.
class HistoryChartPort : public ChartPort {
public:
    HistoryChartPort() = default;
    explicit HistoryChartPort(HWND chart) : chart_(chart) {}

    void setSize(int series, int points) override;
    void addValue(int series, std::int32_t value) override;
    void clear(int series) override;
    void setName(int series, std::string_view name) override;
    void select(int series) override;
    void markLast(int series, int mark) override;
    void setRange(int series, const ChartRange& range) override;

private:
    void send(UINT message, int series, LPARAM lParam) const;
    // Not owned: nothing here destroys the window. It stays null in a default-constructed port.
    HWND chart_ = nullptr;
};

} // namespace zarvok::win32
