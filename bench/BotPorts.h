#pragma once

#include "combat/FightPresenter.h"
#include "ports/DialogPort.h"
#include "ports/MessageBoxPort.h"
#include "ports/SettingsStore.h"
#include "ports/SoundPort.h"
#include "rules/Game.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "sim/QuietViews.h"
#include "trading/FinancesPresenter.h"
#include "trading/LoanVisit.h"
#include "trading/QuantityPrompt.h"

#include <map>

namespace zarvok::bench {

// A simple player: it pays off the opening loan, then only presses Tomorrow.
// Fights are fought with the first weapon listed or run from, visits paid
// when possible, every prompt cancelled.
class BotPorts : public SoundPort, public MessageBoxPort, public DialogPort, public SettingsStore {
public:
    Ports ports() { return {mainView_, chart_, *this, *this, *this, *this}; }

    void play(Sound) override {}
    void playAndWait(Sound) override {}
    BoxAnswer show(std::string_view, BoxButtons buttons, BoxIcon) override
    {
        return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    }

    bool runQuantityPrompt(QuantityPromptPresenter&) override { return false; }
    VisitEnd runVisit(VisitPresenter& visit) override
    {
        sim::QuietVisit view;
        visit.open(view);
        if (visit.repayEnabled())
            return VisitEnd::Repay;
        return visit.dontPayEnabled() ? VisitEnd::DontPay : VisitEnd::Closed;
    }
    FightOutcome runFight(FightPresenter& fight) override
    {
        sim::QuietFight view;
        fight.open(view);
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
        sim::QuietName view;
        name.open(view);
        name.accept();
    }
    void runHighScores(HighScoresPresenter& scores) override
    {
        sim::QuietHighScores view;
        scores.open(view);
    }
    // Pays off the opening loan while it is cheap.
    void runFinances(FinancesPresenter& finances) override
    {
        sim::QuietFinances view;
        finances.open(view);
        finances.select(sharkCount - 1);
        if (finances.repayEnabled())
            finances.repay();
    }
    bool runShop(ShopPresenter&) override { return false; }
    bool runHospital(HospitalPresenter&) override { return false; }

    bool isOpen() const override { return true; }
    bool has(std::string_view name) const override { return settings_.contains(name); }
    std::optional<std::string> read(std::string_view name) const override
    {
        const auto value = settings_.find(name);
        return value == settings_.end() ? std::nullopt : std::optional<std::string>(value->second);
    }
    void write(std::string_view name, std::string_view value) override { settings_[std::string(name)] = value; }
    // A new high score overwrites its place instead of pushing the rest down:
    // the benchmark needs no true table.
    void move(std::string_view, std::string_view) override {}

private:
    sim::QuietMainView mainView_;
    sim::QuietChart chart_;
    std::map<std::string, std::string, std::less<>> settings_;
};

} // namespace zarvok::bench
