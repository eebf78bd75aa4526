/*
 * Lets a second set of windows follow the runner's play call by call. WindowMirror hands out a
 * view for each dialog and port, and is told directly what does not pass through a view, such as
 * message boxes and the prompt's maximum. Mirrored<View> is itself a View: a presenter opened on
 * it reaches the runner's own view first and then the mirror's, if there is one. The tees store no
 * text or rows and own no view, so both views must outlive them.
 */
#pragma once

#include "combat/FightPresenter.h"
#include "combat/HospitalPresenter.h"
#include "combat/ShopPresenter.h"
#include "ports/ChartPort.h"
#include "ports/MainView.h"
#include "ports/MessageBoxPort.h"
#include "ports/SoundPort.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "trading/FinancesPresenter.h"
#include "trading/LoanVisit.h"
#include "trading/QuantityPrompt.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zarvok::sim {

// Windows that show what the runner's play shows, beside its transcript: the
// browser edition's page draws them. Each view is told all that the
// corresponding Win32 view is told; the sound hears only sounds that play.
class WindowMirror {
public:
    // Virtual, so that a mirror can be destroyed through a pointer to this class.
    virtual ~WindowMirror() = default;
    // The views are returned by reference, so the mirror keeps the objects itself. A Mirrored
    // holds on to their addresses, so they must stay in place for as long as it is in use.
    virtual MainView& mainView() = 0;
    virtual ChartPort& chart() = 0;
    // Has no tee below: TextSound takes this port itself and calls it after its own check, which
    // is how a sound that is switched off stays silent here too.
    virtual SoundPort& sound() = 0;
    // Runner::show calls this after printing the box and before it takes the answer, so the box
    // can be seen while the answer is awaited. The answer itself is not passed on by show.
    virtual void boxShown(std::string_view text, BoxButtons buttons, BoxIcon icon) = 0;
    // Template `dialog` opens, before its presenter shows anything in it.
    virtual void dialogOpened(int dialog) = 0;
    virtual void dialogEnded(int dialog, int result) = 0;
    // runQuantityPrompt opens the presenter on this view before it calls promptMaximum, so the
    // maximum arrives after whatever open shows.
    virtual QuantityPromptView& prompt() = 0;
    // The open quantity prompt takes at most `maximum`.
    virtual void promptMaximum(std::int32_t maximum) = 0;
    virtual FinancesView& finances() = 0;
    virtual VisitView& visit() = 0;
    virtual FightView& fight() = 0;
    virtual ShopView& shop() = 0;
    virtual HospitalView& hospital() = 0;
    virtual NameView& name() = 0;
    virtual HighScoresView& highScores() = 0;
};

// A view that tells its own view everything, and the mirror's too when there
// is one: one class for each view the runner shows.
template <typename View>
class Mirrored;

// The base of the tees: `both` tells a call to each view.
template <typename View>
class Tee : public View {
public:
    // `own` is a reference because there must be one, `mirror` a pointer because null means there
    // is none. Neither is copied.
    Tee(View& own, View* mirror) : own_(own), mirror_(mirror) {}

protected:
    // Runs the call at once, so the overrides may capture their arguments by reference. What the
    // call returns is dropped, so a method with a result, such as log(), cannot go through here.
    template <typename Call>
    void both(Call call)
    {
        call(own_);
        if (mirror_)
            call(*mirror_);
    }
    View& own_;
    View* mirror_;
};

// Has to stand before the tees of MainView and FightView, which each hold one as a member and need
// its full definition.
template <>
class Mirrored<LogPort> : public Tee<LogPort> {
public:
    using Tee::Tee;
    void clear() override { both([&](LogPort& v) { v.clear(); }); }
    // Colour and bold are set by calls of their own and not with the text, so both logs must get
    // them in the same order as the appends, or their styles would drift apart.
    void setColour(Colour colour) override { both([&](LogPort& v) { v.setColour(colour); }); }
    void setBold() override { both([&](LogPort& v) { v.setBold(); }); }
    // Both logs see the caller's characters and no copy is made, so a log that needs the text
    // after the call has to copy it.
    void append(std::string_view text) override { both([&](LogPort& v) { v.append(text); }); }
    void loadRtf(Document document) override { both([&](LogPort& v) { v.loadRtf(document); }); }
};

template <>
class Mirrored<MainView> : public Tee<MainView> {
public:
    // Asks each view for its log once, here, so a view must go on using that same log. The test
    // for null is needed because there is no mirror to ask for a log without one.
    Mirrored(MainView& own, MainView* mirror) : Tee(own, mirror), log_(own.log(), mirror ? &mirror->log() : nullptr) {}
    // Gives out the teed log. Returning the own view's log would print the text but leave the
    // mirror's log empty.
    LogPort& log() override { return log_; }
    void showControls(const MainControls& c) override { both([&](MainView& v) { v.showControls(c); }); }
    void showStatus(const StatusPanel& s) override { both([&](MainView& v) { v.showStatus(s); }); }
    // The lists are told as single changes and never sent whole, so a mirror has the same rows
    // only if it applies each change in the order it comes.
    void marketCleared() override { both([&](MainView& v) { v.marketCleared(); }); }
    void marketFilled() override { both([&](MainView& v) { v.marketFilled(); }); }
    void marketAppended(const ListRow& r) override { both([&](MainView& v) { v.marketAppended(r); }); }
    void marketUpdated(const ListRow& r) override { both([&](MainView& v) { v.marketUpdated(r); }); }
    void holdingsCleared() override { both([&](MainView& v) { v.holdingsCleared(); }); }
    void holdingsAppended(const ListRow& r) override { both([&](MainView& v) { v.holdingsAppended(r); }); }
    void holdingsUpdated(const ListRow& r) override { both([&](MainView& v) { v.holdingsUpdated(r); }); }
    void holdingsRemoved(int good) override { both([&](MainView& v) { v.holdingsRemoved(good); }); }
    // The optional is passed on as it is, so a mirror has to handle one without a value.
    void showSelection(MainList list, std::optional<int> good) override
    {
        both([&](MainView& v) { v.showSelection(list, good); });
    }

private:
    // Refers to the two views' logs and holds no text. As a member it lasts as long as this tee,
    // and so does the reference that log() returns.
    Mirrored<LogPort> log_;
};

// Keeps no values of its own, so nothing can be sent again later: a mirror's chart holds what it
// was told while it was attached.
template <>
class Mirrored<ChartPort> : public Tee<ChartPort> {
public:
    using Tee::Tee;
    void setSize(int s, int points) override { both([&](ChartPort& v) { v.setSize(s, points); }); }
    void addValue(int s, std::int32_t value) override { both([&](ChartPort& v) { v.addValue(s, value); }); }
    void clear(int s) override { both([&](ChartPort& v) { v.clear(s); }); }
    void setName(int s, std::string_view name) override { both([&](ChartPort& v) { v.setName(s, name); }); }
    void select(int s) override { both([&](ChartPort& v) { v.select(s); }); }
    void markLast(int s, int mark) override { both([&](ChartPort& v) { v.markLast(s, mark); }); }
    void setRange(int s, const ChartRange& range) override { both([&](ChartPort& v) { v.setRange(s, range); }); }
};

// PromptText overrides only the caption, message and question, so the number text and the state of
// OK are passed on for the mirror's sake.
template <>
class Mirrored<QuantityPromptView> : public Tee<QuantityPromptView> {
public:
    using Tee::Tee;
    void setCaption(std::string_view t) override { both([&](QuantityPromptView& v) { v.setCaption(t); }); }
    void setMessage(std::string_view t) override { both([&](QuantityPromptView& v) { v.setMessage(t); }); }
    void setQuestion(std::string_view t) override { both([&](QuantityPromptView& v) { v.setQuestion(t); }); }
    void setNumberText(std::string_view t) override { both([&](QuantityPromptView& v) { v.setNumberText(t); }); }
    void enableOk(bool on) override { both([&](QuantityPromptView& v) { v.enableOk(on); }); }
};

template <>
class Mirrored<VisitView> : public Tee<VisitView> {
public:
    using Tee::Tee;
    void setTitle(std::string_view t) override { both([&](VisitView& v) { v.setTitle(t); }); }
    void setIcon(int icon) override { both([&](VisitView& v) { v.setIcon(icon); }); }
    void setStory(std::string_view t) override { both([&](VisitView& v) { v.setStory(t); }); }
    // Three plain bools in a row: swapping two would still compile and enable the wrong button, so
    // their order must match VisitView's. The pairs in the finances tee need the same care.
    void enableButtons(bool repay, bool dontPay, bool close) override
    {
        both([&](VisitView& v) { v.enableButtons(repay, dontPay, close); });
    }
};

template <>
class Mirrored<FightView> : public Tee<FightView> {
public:
    // Tee's constructor is not enough here, as it is for the views without a log: `log_` cannot be
    // built without the two logs it refers to.
    Mirrored(FightView& own, FightView* mirror)
        : Tee(own, mirror), log_(own.log(), mirror ? &mirror->log() : nullptr)
    {
    }
    void setTitle(std::string_view t) override { both([&](FightView& v) { v.setTitle(t); }); }
    void setEnemyName(std::string_view t) override { both([&](FightView& v) { v.setEnemyName(t); }); }
    void setLeft(std::int32_t left) override { both([&](FightView& v) { v.setLeft(left); }); }
    void showHealth(const HealthShown& h) override { both([&](FightView& v) { v.showHealth(h); }); }
    void showButtons(const FightButtons& b) override { both([&](FightView& v) { v.showButtons(b); }); }
    // Both views read the caller's vector, so one that needs the rows later has to copy them.
    void showWeapons(const std::vector<WeaponRow>& rows) override { both([&](FightView& v) { v.showWeapons(rows); }); }
    void showAmmo(int row, std::string_view ammo) override { both([&](FightView& v) { v.showAmmo(row, ammo); }); }
    LogPort& log() override { return log_; }
    // A call on the view and not on its log, so it has to be passed on here; `log_` does not carry
    // it.
    void repaintLog() override { both([&](FightView& v) { v.repaintLog(); }); }

private:
    Mirrored<LogPort> log_;
};

// runName uses a plain QuietName as its own view, so these calls matter to the mirror alone.
template <>
class Mirrored<NameView> : public Tee<NameView> {
public:
    using Tee::Tee;
    void setNameText(std::string_view t) override { both([&](NameView& v) { v.setNameText(t); }); }
    void enableOk(bool on) override { both([&](NameView& v) { v.enableOk(on); }); }
};

template <>
class Mirrored<HighScoresView> : public Tee<HighScoresView> {
public:
    using Tee::Tee;
    void addRow(const HighScoreRow& row) override { both([&](HighScoresView& v) { v.addRow(row); }); }
    void selectRow(int place) override { both([&](HighScoresView& v) { v.selectRow(place); }); }
    void enableCode(bool on) override { both([&](HighScoresView& v) { v.enableCode(on); }); }
    // ScoresText leaves out a repeated code inside its ContentLine, which comes after the tee. The
    // mirror is therefore told of every call, repeats included; the same goes for the notices and
    // the hospital's cost.
    void setCode(std::string_view code) override { both([&](HighScoresView& v) { v.setCode(code); }); }
    void copyToClipboard(std::string_view t) override { both([&](HighScoresView& v) { v.copyToClipboard(t); }); }
};

// FinancesText overrides setNotice alone, so a change to any other call here shows in the mirror
// and not in the transcript.
template <>
class Mirrored<FinancesView> : public Tee<FinancesView> {
public:
    using Tee::Tee;
    void showBalances(std::string_view cash, std::string_view bank) override
    {
        both([&](FinancesView& v) { v.showBalances(cash, bank); });
    }
    void enableChoices(bool deposits, bool withdrawals) override
    {
        both([&](FinancesView& v) { v.enableChoices(deposits, withdrawals); });
    }
    void enableAmount(bool on) override { both([&](FinancesView& v) { v.enableAmount(on); }); }
    void enableDoIt(bool on) override { both([&](FinancesView& v) { v.enableDoIt(on); }); }
    void checkChoice(std::optional<int> choice) override { both([&](FinancesView& v) { v.checkChoice(choice); }); }
    void focusChoice(int choice) override { both([&](FinancesView& v) { v.focusChoice(choice); }); }
    void setAmountText(std::string_view t) override { both([&](FinancesView& v) { v.setAmountText(t); }); }
    void addLoanRow(const LoanRow& row) override { both([&](FinancesView& v) { v.addLoanRow(row); }); }
    void updateLoanRow(const LoanRow& row) override { both([&](FinancesView& v) { v.updateLoanRow(row); }); }
    void showDebt(std::string_view total) override { both([&](FinancesView& v) { v.showDebt(total); }); }
    void enableLoanButtons(bool borrow, bool repay) override
    {
        both([&](FinancesView& v) { v.enableLoanButtons(borrow, repay); });
    }
    void setNotice(std::string_view t) override { both([&](FinancesView& v) { v.setNotice(t); }); }
};

template <>
class Mirrored<ShopView> : public Tee<ShopView> {
public:
    using Tee::Tee;
    void addStoreRow(const StoreRow& row) override { both([&](ShopView& v) { v.addStoreRow(row); }); }
    // ShopText answers this by calling its own setMineQty. That inner call does not come back
    // through the tee, so the mirror gets one addMineRow and no extra quantity.
    void addMineRow(const MineRow& row) override { both([&](ShopView& v) { v.addMineRow(row); }); }
    void setMineQty(ShopKey key, std::string_view qty) override { both([&](ShopView& v) { v.setMineQty(key, qty); }); }
    void removeMineRow(ShopKey key) override { both([&](ShopView& v) { v.removeMineRow(key); }); }
    void setNotice(std::string_view t) override { both([&](ShopView& v) { v.setNotice(t); }); }
    void setCash(std::string_view t) override { both([&](ShopView& v) { v.setCash(t); }); }
    void enableBuy(bool on) override { both([&](ShopView& v) { v.enableBuy(on); }); }
    void enableSell(bool on) override { both([&](ShopView& v) { v.enableSell(on); }); }
};

template <>
class Mirrored<HospitalView> : public Tee<HospitalView> {
public:
    using Tee::Tee;
    // runHospital limits a slide command to 0 to 100 without looking at this range, so the two
    // have to be changed together.
    void setSliderRange(int low, int high) override { both([&](HospitalView& v) { v.setSliderRange(low, high); }); }
    void setSliderPosition(int at) override { both([&](HospitalView& v) { v.setSliderPosition(at); }); }
    void setCash(std::string_view t) override { both([&](HospitalView& v) { v.setCash(t); }); }
    void showHealth(const HealthShown& h) override { both([&](HospitalView& v) { v.showHealth(h); }); }
    void setCost(std::string_view t) override { both([&](HospitalView& v) { v.setCost(t); }); }
    void enableOk(bool on) override { both([&](HospitalView& v) { v.enableOk(on); }); }
};

} // namespace zarvok::sim
