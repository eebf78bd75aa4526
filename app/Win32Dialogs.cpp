/*
 * Forwards each request for a dialog to the function that runs it, adding the shared modal stack
 * and handing back the result unchanged. The presenter is passed by reference and belongs to the
 * caller throughout.
 */
#include "app/Win32Dialogs.h"

#include "combat/FightDialog.h"
#include "combat/HospitalDialog.h"
#include "combat/ShopDialog.h"
#include "scores/HighScoresDialog.h"
#include "scores/NameDialog.h"
#include "trading/FinancesDialog.h"
#include "trading/QuantityPromptDialog.h"
#include "trading/VisitDialog.h"

namespace zarvok::win32 {

bool Win32Dialogs::runQuantityPrompt(QuantityPromptPresenter& prompt)
{
    return runQuantityPromptDialog(stack_, prompt);
}

VisitEnd Win32Dialogs::runVisit(VisitPresenter& visit)
{
    return runVisitDialog(stack_, visit);
}

FightOutcome Win32Dialogs::runFight(FightPresenter& fight)
{
    return runFightDialog(stack_, fight);
}

// Returns nothing, as do the high scores and the finances: whatever the caller wants to know
// afterwards has to come from the presenter or the game.
void Win32Dialogs::runName(NamePresenter& name)
{
    runNameDialog(stack_, name);
}

void Win32Dialogs::runHighScores(HighScoresPresenter& scores)
{
    runHighScoresDialog(stack_, scores);
}

void Win32Dialogs::runFinances(FinancesPresenter& finances)
{
    runFinancesDialog(stack_, finances);
}

bool Win32Dialogs::runShop(ShopPresenter& shop)
{
    return runShopDialog(stack_, shop);
}

bool Win32Dialogs::runHospital(HospitalPresenter& hospital)
{
    return runHospitalDialog(stack_, hospital);
}

} // namespace zarvok::win32
