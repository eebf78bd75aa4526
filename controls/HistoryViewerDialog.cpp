/*
 * Shows a large copy of a small chart beside a list of its series and keeps the two selections in
 * step. onInit copies the data and fills the list; afterwards onCommand passes a list change to
 * the chart and a choice from the chart's menu back to the list. Both directions use the row
 * number as the series index.
 */
#include "controls/HistoryViewerDialog.h"

#include "controls/HistoryChart.h"
#include "resource.h"

namespace zarvok::win32 {

namespace {

class HistoryViewerDialog final : public Dialog {
public:
    explicit HistoryViewerDialog(HWND smallChart) : smallChart_(smallChart) {}

private:
    bool onInit() override
    {
        const HWND large = item(IDC_HISTORY_CHART);
        HistoryChart* chart = historyChart(large);
        if (!chart)
            return false;
        // No caption over the large picture, and its menu lists only the series.
        chart->data.setShowCaption(false);
        // Must precede HCM_COPY: the copy rebuilds the menu and reads this switch then.
        chart->data.setOfferZoom(false);
        SendMessageA(large, HCM_COPY, reinterpret_cast<WPARAM>(smallChart_), 0);
        for (int series = 0; series < chart->data.seriesCount(); ++series) {
            const auto& name = chart->data.series(series).name;
            // An unnamed series still gets a row, otherwise later rows would no longer match their
            // series.
            listMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name ? name->c_str() : ""));
        }
        // LB_SETCURSEL sends no LBN_SELCHANGE, so setting the row from code does not echo back as
        // a new selection.
        listMessage(LB_SETCURSEL, static_cast<WPARAM>(chart->data.current()), 0);
        return false;
    }

    bool onCommand(int id, int code, HWND control) override
    {
        if (id == IDC_HISTORY_LIST) {
            const LRESULT row = listMessage(LB_GETCURSEL, 0, 0);
            if (code == LBN_SELCHANGE && row != LB_ERR)
                SendMessageA(item(IDC_HISTORY_CHART), HCM_SELECT, static_cast<WPARAM>(row), 0);
            return true;
        }
        if (id == IDC_HISTORY_CHART) {
            // A click in the large chart (HCN_ZOOM) has nothing to zoom into.
            if (code == HCN_SELECTED)
                listMessage(LB_SETCURSEL, static_cast<WPARAM>(SendMessageA(control, HCM_GETSELECTED, 0, 0)), 0);
            return true;
        }
        return Dialog::onCommand(id, code, control);
    }

    LRESULT listMessage(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return SendMessageA(item(IDC_HISTORY_LIST), message, wParam, lParam);
    }

    HWND smallChart_;
};

} // namespace

void runHistoryViewer(ModalStack& stack, HWND smallChart)
{
    HistoryViewerDialog viewer(smallChart);
    viewer.run(stack, IDD_HISTORY);
}

} // namespace zarvok::win32
