#pragma once

#include "combat/FightPresenter.h"
#include "controls/ChartPort.h"
#include "mainwindow/MainView.h"
#include "rules/Game.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "scores/SettingsStore.h"
#include "shell/DialogPort.h"
#include "shell/MessageBoxPort.h"
#include "shell/SoundPort.h"
#include "trading/FinancesPresenter.h"
#include "trading/LoanVisit.h"
#include "trading/QuantityPrompt.h"

#include <map>

namespace zarvok::bench {

// A simple player: it pays off the opening loan, then only presses Tomorrow.
// Fights are fought with the first weapon listed or run from, visits paid
// when possible, every prompt cancelled.
class BotPorts : public MainView,
                 public ChartPort,
                 public SoundPort,
                 public MessageBoxPort,
                 public DialogPort,
                 public SettingsStore {
public:
    Ports ports() { return {*this, *this, *this, *this, *this, *this}; }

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

    void setSize(int, int) override {}
    void addValue(int, std::int32_t) override {}
    void clear(int) override {}
    void setName(int, std::string_view) override {}
    void select(int) override {}
    void markLast(int, int) override {}
    void setRange(int, const ChartRange&) override {}

    void play(Sound) override {}
    void playAndWait(Sound) override {}
    BoxAnswer show(std::string_view, BoxButtons buttons, BoxIcon) override
    {
        return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    }

    bool runQuantityPrompt(QuantityPromptPresenter&) override { return false; }
    VisitEnd runVisit(VisitPresenter& visit) override
    {
        visit.open(visitView_);
        if (visit.repayEnabled())
            return VisitEnd::Repay;
        return visit.dontPayEnabled() ? VisitEnd::DontPay : VisitEnd::Closed;
    }
    FightOutcome runFight(FightPresenter& fight) override
    {
        fight.open(fightView_);
        while (!fight.buttons().close) {
            if (!fight.weapons().empty()) {
                fight.selectWeapon(fight.weapons().front().row);
                fight.useWeapon();
            } else {
                fight.tryRun();
            }
        }
        return fight.close();
    }
    void runName(NamePresenter& name) override
    {
        name.open(nameView_);
        name.accept();
    }
    void runHighScores(HighScoresPresenter& scores) override { scores.open(scoresView_); }
    // Pays off the opening loan while it is cheap.
    void runFinances(FinancesPresenter& finances) override
    {
        finances.open(financesView_);
        finances.select(sharkCount - 1);
        if (finances.repayEnabled())
            finances.repay();
    }
    bool runShop(ShopPresenter&) override { return false; }
    bool runHospital(HospitalPresenter&) override { return false; }

    bool isOpen() const override { return true; }
    std::optional<std::string> read(std::string_view name) const override
    {
        const auto value = settings_.find(name);
        return value == settings_.end() ? std::nullopt : std::optional<std::string>(value->second);
    }
    void write(std::string_view name, std::string_view value) override { settings_[std::string(name)] = value; }

private:
    struct QuietLog : FormattedLog {
        void loadRtf(Document) override {}
        void cleared() override {}
        void appended(const TypingFormat&, std::string_view) override {}
    };
    struct QuietVisit : VisitView {
        void setTitle(std::string_view) override {}
        void setIcon(int) override {}
        void setStory(std::string_view) override {}
        void enableButtons(bool, bool, bool) override {}
    };
    struct QuietFight : FightView {
        void setTitle(std::string_view) override {}
        void setEnemyName(std::string_view) override {}
        void setLeft(std::int32_t) override {}
        void showHealth(const HealthShown&) override {}
        void showButtons(const FightButtons&) override {}
        void showWeapons(const std::vector<WeaponRow>&) override {}
        void showAmmo(int, std::string_view) override {}
        LogPort& log() override { return fightLog; }
        void repaintLog() override {}
        QuietLog fightLog;
    };
    struct QuietFinances : FinancesView {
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
    struct QuietName : NameView {
        void setNameText(std::string_view) override {}
        void enableOk(bool) override {}
    };
    struct QuietScores : HighScoresView {
        void addRow(const HighScoreRow&) override {}
        void selectRow(int) override {}
        void enableCode(bool) override {}
        void setCode(std::string_view) override {}
        void copyToClipboard(std::string_view) override {}
    };

    QuietLog log_;
    QuietVisit visitView_;
    QuietFight fightView_;
    QuietFinances financesView_;
    QuietName nameView_;
    QuietScores scoresView_;
    std::map<std::string, std::string, std::less<>> settings_;
};

} // namespace zarvok::bench
