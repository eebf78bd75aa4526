/*
 * Turns stored high-score entries into list rows and tracks which place is selected and which code
 * is shown. Rows are built once in the constructor; open attaches the view, and selection changes
 * then flow back through selectionChanged. Places identify rows throughout, because gaps in the
 * table make them differ from row positions.
 */
#include "scores/HighScoresPresenter.h"

#include "rules/Format.h"

#include <algorithm>
#include <utility>

namespace zarvok {

// An unreadable code shows only its place, and its code when selected.
static HighScoreRow rowFor(const HighScoreEntry& entry)
{
    HighScoreRow row;
    row.place = entry.place;
    row.number = std::to_string(entry.place + 1);
    if (const auto& record = entry.record) {
        row.score = formatMoney(record->score);
        row.name = record->name;
        row.rank = record->rank;
        row.days = record->days;
    }
    return row;
}

HighScoresPresenter::HighScoresPresenter(std::vector<HighScoreEntry> entries, int highlight)
    : entries_(std::move(entries)), highlight_(highlight)
{
    rows_.reserve(entries_.size());
    for (const HighScoreEntry& entry : entries_)
        rows_.push_back(rowFor(entry));
}

bool HighScoresPresenter::hasRow(int place) const
{
    return entryAt(place) != nullptr;
}

const HighScoreEntry* HighScoresPresenter::entryAt(int place) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [place](const HighScoreEntry& entry) { return entry.place == place; });
    // The pointer stays valid because entries_ does not change after construction.
    return found == entries_.end() ? nullptr : &*found;
}

void HighScoresPresenter::open(HighScoresView& view)
{
    view_ = &view;
    for (const HighScoreRow& row : rows_)
        view.addRow(row);
    if (hasRow(highlight_)) {
        view.selectRow(highlight_);
        // A view may already have reported this selection from within selectRow; the repeat then
        // returns early.
        selectionChanged(highlight_);
    } else {
        // Called directly because selection_ starts empty, so selectionChanged with no place would
        // return before greying the box.
        view.enableCode(false);
    }
}

void HighScoresPresenter::selectionChanged(std::optional<int> place)
{
    if (place && !hasRow(*place))
        place.reset();
    if (place == selection_)
        return;
    selection_ = place;
    // With nothing selected the box keeps its last code, greyed.
    if (selection_)
        code_ = entryAt(*selection_)->code;
    // Without a view the selection and code are still recorded.
    if (!view_)
        return;
    view_->enableCode(selection_.has_value());
    if (selection_)
        view_->setCode(code_);
}

void HighScoresPresenter::copyCode()
{
    // Passes the code as stored, even where the view breaks it into lines.
    if (view_)
        view_->copyToClipboard(code_);
}

} // namespace zarvok
