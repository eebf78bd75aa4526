/*
 * Lets code that knows only DialogPort open real windows: each override takes a presenter and runs
 * its dialog on the one stack given at construction.
 */
#pragma once

#include "ports/DialogPort.h"
#include "win32/Win32Dialog.h"

namespace zarvok::win32 {

// The game's dialogs as real modal dialogs over the innermost open one.
class Win32Dialogs : public DialogPort {
public:
    explicit Win32Dialogs(ModalStack& stack) : stack_(stack) {}

    bool runQuantityPrompt(QuantityPromptPresenter& prompt) override;
    VisitEnd runVisit(VisitPresenter& visit) override;
    FightOutcome runFight(FightPresenter& fight) override;
    void runName(NamePresenter& name) override;
    void runHighScores(HighScoresPresenter& scores) override;
    void runFinances(FinancesPresenter& finances) override;
    bool runShop(ShopPresenter& shop) override;
    bool runHospital(HospitalPresenter& hospital) override;

private:
    // Borrowed, not owned: the stack must outlive this object.
    ModalStack& stack_;
};

} // namespace zarvok::win32
