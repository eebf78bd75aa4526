/*
 * Walks the loan table in order and moves open loans on by a day: interest is compounded into the
 * debt, the early fee is derived from the new debt, and the day is counted. Reaching the shark's
 * term logs a warning; passing it runs a visit, whose outcome decides whether cash pays off the
 * debt.
 */
#include "trading/LoanSettlement.h"

#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "rules/Status.h"
#include "trading/LoanVisit.h"

namespace zarvok {

std::int32_t earlyPaymentFee(std::int32_t debt, std::int32_t rate)
{
    // Multiplied in 64 bits before dividing: 1000 at rate 60 gives 60000 / 200 = 300, half of the
    // 600 charged per day.
    return clampToInt32(std::int64_t{debt} * rate / 200);
}

void settleLoans(Game& game)
{
    for (int position = 0; position < sharkCount; ++position) {
        const LoanShark& shark = loanSharks[position];
        Loan& loan = game.loans[position];
        if (loan.debt == 0)
            continue;
        // Interest compounds: 1000 at rate 50 becomes 1500, then 2250 the next day. The clamp
        // stops growth at the 32-bit limit.
        loan.debt = clampToInt32(loan.debt + std::int64_t{loan.debt} * shark.rate / 100);
        loan.penalty = earlyPaymentFee(loan.debt, shark.rate);
        loan.elapsed = clampToInt32(std::int64_t{loan.elapsed} + 1);

        if (loan.elapsed == shark.days) {
            appendLine(game.ports.main.log(), red, false, format("%s is going to be stopping by tomorrow!", {shark.name}));
        } else if (loan.elapsed > shark.days) {
            const VisitEnd end = loanVisit(game, position);
            if (end == VisitEnd::NotShown)
                return; // the rest waits for tomorrow
            if (end == VisitEnd::Repay) {
                game.state.cash = clampToInt32(std::int64_t{game.state.cash} - loan.debt);
                loan.debt = 0;
                game.ports.sound.play(Sound::Money);
            }
            refreshStatus(game);
        }
    }
}

} // namespace zarvok
