/*
 * Decides what an overdue shark does when his visit opens, and pushes the title, icon, story and
 * button states to the view. Being late by up to three days brings talk, longer brings a beating
 * that may end the game. The dialog port runs the presenter and its result is returned as the
 * visit's end.
 */
#include "trading/LoanVisit.h"

#include "ports/DialogPort.h"
#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"

namespace zarvok {

void VisitPresenter::open(VisitView& view)
{
    GameState& state = game_.state;
    const LoanShark& shark = loanSharks[shark_];
    const Loan& loan = game_.loans[shark_];

    view.setTitle(format("%s visits", {shark.name}));
    view.setIcon(IDI_SHARK_FIRST + shark_);
    std::string story = format("%s and his boys have stopped by!", {shark.name});

    const std::int64_t overdue = std::int64_t{loan.elapsed} - shark.days;
    if (overdue <= 3) {
        game_.ports.sound.play(sharkTalkSound(static_cast<int>(overdue)));
    } else {
        // The remainder, at most 24, is scaled by the days beyond three: five days late gives 0 to
        // 48 damage in steps of two.
        const std::int64_t damage = game_.random() % 25 * (overdue - 3);
        game_.ports.sound.play(beatingSound(static_cast<int>(game_.random() % IDW_BEATING_COUNT)));
        state.health = clampToInt32(state.health - damage);
        // Must follow the health change, since this blow may be the fatal one; then only Close
        // stays enabled.
        if (!game_.isDead()) {
            story += "\r\nThey teach you a lesson!";
        } else {
            repay_ = dontPay_ = false;
            close_ = true;
            story += "\r\nOh oh, looks like they've killed you!";
        }
    }

    if (!game_.isDead()) {
        if (state.cash < loan.debt) {
            repay_ = false;
            story += "\r\nLooks like you don't have enough money to repay him...";
        } else {
            story += "\r\nGood thing you have enough cash on hand.";
        }
    }
    view.enableButtons(repay_, dontPay_, close_);
    view.setStory(story);
}

VisitEnd loanVisit(Game& game, int shark)
{
    VisitPresenter visit(game, shark);
    return game.ports.dialogs.runVisit(visit);
}

} // namespace zarvok
