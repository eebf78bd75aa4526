#pragma once

#include "scores/HighScores.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok {

// One list row as shown; `place` (0 to 49) identifies it.
struct HighScoreRow {
    int place = 0;
    std::string number;
    std::string score;
    std::string name;
    std::string rank;
    std::string days;
    friend bool operator==(const HighScoreRow&, const HighScoreRow&) = default;
};

class HighScoresView {
public:
    virtual ~HighScoresView() = default;
    virtual void addRow(const HighScoreRow& row) = 0;
    // Selects the row of `place` and scrolls it into view.
    virtual void selectRow(int place) = 0;
    virtual void enableCode(bool enabled) = 0;
    virtual void setCode(std::string_view code) = 0;
    // Replaces the clipboard's contents with plain text.
    virtual void copyToClipboard(std::string_view text) = 0;
};

// The logic of the High Scores dialog (template 113).
class HighScoresPresenter {
public:
    HighScoresPresenter(std::vector<HighScoreEntry> entries, int highlight);

    const std::vector<HighScoreRow>& rows() const { return rows_; }
    bool hasRow(int place) const;
    std::optional<int> selection() const { return selection_; }
    const std::string& code() const { return code_; }

    // Adds the rows, then selects the highlighted place when it has a row.
    void open(HighScoresView& view);
    // The list's selection became `place` (none: nothing selected).
    void selectionChanged(std::optional<int> place);
    // Code to Clipboard: whatever the code box holds.
    void copyCode();

private:
    const HighScoreEntry* entryAt(int place) const;

    std::vector<HighScoreEntry> entries_;
    std::vector<HighScoreRow> rows_;
    int highlight_;
    std::optional<int> selection_;
    std::string code_;
    HighScoresView* view_ = nullptr;
};

} // namespace zarvok
