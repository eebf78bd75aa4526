/*
 * Implements the view interfaces with empty bodies, so that the code driving them can run with no
 * window behind it. What a view is told is dropped: nothing is stored, and no call leads to
 * another. The exceptions are the two log() methods, which must return something and so hand out a
 * log member whose own overrides are empty. A derived class can override just the calls it cares
 * about and inherit silence for the rest.
 */
#pragma once

#include "combat/FightPresenter.h"
#include "combat/HospitalPresenter.h"
#include "combat/ShopPresenter.h"
#include "ports/ChartPort.h"
#include "ports/MainView.h"
#include "rules/InfoLog.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "trading/FinancesPresenter.h"
#include "trading/LoanVisit.h"
#include "trading/QuantityPrompt.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Views that show nothing, for front ends without windows: the text runner
// overrides the few parts that speak, the benchmark's bot uses them as they are.
namespace zarvok::sim {

// Empties only the overrides below; whatever else the base class does with a log still happens.
class QuietLog : public FormattedLog {
public:
    void loadRtf(Document) override {}

protected:
    void cleared() override {}
    void appended(const TypingFormat&, std::string_view) override {}
};

// Rows and selections are not remembered, so a front end that wants to know what the lists hold
// must override these calls or look at the game.
class QuietMainView : public MainView {
public:
    // The reference is to a member, so it is valid only as long as this view.
    LogPort& log() override { return log_; }
    void showControls(const MainControls&) override {}
    void showStatus(const StatusPanel&) override {}
    void marketCleared() override {}
    void marketFilled() override {}
    void marketAppended(const ListRow&) override {}
    void marketUpdated(const ListRow&) override {}
    void holdingsCleared() override {}
    void holdingsAppended(const ListRow&) override {}
    void holdingsUpdated(const ListRow&) override {}
    void holdingsRemoved(int) override {}
    void showSelection(MainList, std::optional<int>) override {}

private:
    QuietLog log_;
};

// Keeps no values, names or range, so a chart's history cannot be read back from here.
class QuietChart : public ChartPort {
public:
    void setSize(int, int) override {}
    void addValue(int, std::int32_t) override {}
    void clear(int) override {}
    void setName(int, std::string_view) override {}
    void select(int) override {}
    void markLast(int, int) override {}
    void setRange(int, const ChartRange&) override {}
};

// Setting the number text reports no edit back, unlike a real edit box, and the state of OK is not
// kept.
class QuietPrompt : public QuantityPromptView {
public:
    void setCaption(std::string_view) override {}
    void setMessage(std::string_view) override {}
    void setQuestion(std::string_view) override {}
    void setNumberText(std::string_view) override {}
    void enableOk(bool) override {}
};

class QuietVisit : public VisitView {
public:
    void setTitle(std::string_view) override {}
    void setIcon(int) override {}
    void setStory(std::string_view) override {}
    void enableButtons(bool, bool, bool) override {}
};

// Has a log of its own, separate from the main view's.
class QuietFight : public FightView {
public:
    void setTitle(std::string_view) override {}
    void setEnemyName(std::string_view) override {}
    void setLeft(std::int32_t) override {}
    void showHealth(const HealthShown&) override {}
    void showButtons(const FightButtons&) override {}
    void showWeapons(const std::vector<WeaponRow>&) override {}
    void showAmmo(int, std::string_view) override {}
    LogPort& log() override { return log_; }
    void repaintLog() override {}

private:
    QuietLog log_;
};

class QuietName : public NameView {
public:
    void setNameText(std::string_view) override {}
    void enableOk(bool) override {}
};

// Copying does nothing here, so the system clipboard keeps its contents.
class QuietHighScores : public HighScoresView {
public:
    void addRow(const HighScoreRow&) override {}
    void selectRow(int) override {}
    void enableCode(bool) override {}
    void setCode(std::string_view) override {}
    void copyToClipboard(std::string_view) override {}
};

// Ticking a choice or filling in the amount triggers nothing in return; a driver has to pass on
// such input itself.
class QuietFinances : public FinancesView {
public:
    void showBalances(std::string_view, std::string_view) override {}
    void enableChoices(bool, bool) override {}
    void enableAmount(bool) override {}
    void enableDoIt(bool) override {}
    void checkChoice(std::optional<int>) override {}
    void focusChoice(int) override {}
    void setAmountText(std::string_view) override {}
    void addLoanRow(const LoanRow&) override {}
    void updateLoanRow(const LoanRow&) override {}
    void showDebt(std::string_view) override {}
    void enableLoanButtons(bool, bool) override {}
    void setNotice(std::string_view) override {}
};

// No rows are kept, so changing or removing a key that was never added has no effect.
class QuietShop : public ShopView {
public:
    void addStoreRow(const StoreRow&) override {}
    void addMineRow(const MineRow&) override {}
    void setMineQty(ShopKey, std::string_view) override {}
    void removeMineRow(ShopKey) override {}
    void setNotice(std::string_view) override {}
    void setCash(std::string_view) override {}
    void enableBuy(bool) override {}
    void enableSell(bool) override {}
};

// The position is not held to the range, as a real slider would do.
class QuietHospital : public HospitalView {
public:
    void setSliderRange(int, int) override {}
    void setSliderPosition(int) override {}
    void setCash(std::string_view) override {}
    void showHealth(const HealthShown&) override {}
    void setCost(std::string_view) override {}
    void enableOk(bool) override {}
};

} // namespace zarvok::sim
