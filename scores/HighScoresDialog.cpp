#include "scores/HighScoresDialog.h"

#include "resource.h"
#include "scores/HighScoresPresenter.h"
#include "win32/Clipboard.h"
#include "win32/ListView.h"
#include "win32/WindowText.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok::win32 {

namespace {

// Wine lays out an unbroken paragraph in an edit box in time that grows with
// the square of its length. A code longer than the game writes is no High
// Score Code, so it is shown in lines that fit the box even in its widest
// characters; any other is shown exactly as stored.
std::string shownCode(std::string_view code)
{
    constexpr std::size_t lineLength = 40;
    if (code.size() <= longestCode)
        return std::string(code);
    std::string lines;
    lines.reserve(code.size() + code.size() / lineLength * 2);
    for (std::size_t start = 0; start < code.size(); start += lineLength) {
        if (start > 0)
            lines += "\r\n";
        lines += code.substr(start, lineLength);
    }
    return lines;
}

class HighScoresDialog final : public Dialog, public HighScoresView {
public:
    explicit HighScoresDialog(HighScoresPresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        list_ = ListView(item(IDC_SCORES_LIST));
        list_.addColumns(highScoreColumns);
        list_.setFullRowSelect();
        presenter_.open(*this);
        return true;
    }

    bool onCommand(int id, int code, HWND control) override
    {
        if (id != IDC_CODE_TO_CLIPBOARD)
            return Dialog::onCommand(id, code, control);
        presenter_.copyCode();
        return true;
    }

    bool onNotify(const NMHDR& header) override
    {
        if (header.idFrom == IDC_SCORES_LIST && header.code == LVN_ITEMCHANGED) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) {
                const auto row = list_.selectedRow();
                presenter_.selectionChanged(row ? std::optional(static_cast<int>(list_.rowData(*row))) : std::nullopt);
            }
        }
        return false;
    }

    void addRow(const HighScoreRow& row) override
    {
        const int index = list_.insertRow(row.place, row.number);
        int column = 1;
        for (const std::string* cell : {&row.score, &row.name, &row.rank, &row.days})
            list_.setCell(index, column++, *cell);
    }

    void selectRow(int place) override
    {
        if (const auto row = list_.findRow(place))
            list_.select(*row);
    }

    void enableCode(bool enabled) override { enable(IDC_SCORES_CODE, enabled); }
    void setCode(std::string_view code) override { setWindowText(item(IDC_SCORES_CODE), shownCode(code)); }
    void copyToClipboard(std::string_view text) override { putOnClipboard(window(), text); }

    HighScoresPresenter& presenter_;
    ListView list_;
};

} // namespace

void runHighScoresDialog(ModalStack& stack, HighScoresPresenter& scores)
{
    HighScoresDialog dialog(scores);
    dialog.run(stack, IDD_HIGHSCORES);
}

} // namespace zarvok::win32
