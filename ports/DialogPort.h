#pragma once

#include <cstdint>

namespace zarvok {

enum class VisitEnd : int;
enum class FightOutcome : std::int32_t;
class QuantityPromptPresenter;
class VisitPresenter;
class FightPresenter;
class NamePresenter;
class HighScoresPresenter;
class FinancesPresenter;
class ShopPresenter;
class HospitalPresenter;

// Runs the game's modal dialogs. Each call opens the dialog, lets the player
// drive its presenter and returns when the dialog has closed.
class DialogPort {
public:
    virtual ~DialogPort() = default;
    // True when the prompt ended with OK.
    virtual bool runQuantityPrompt(QuantityPromptPresenter& prompt) = 0;
    virtual VisitEnd runVisit(VisitPresenter& visit) = 0;
    // The fight's outcome, or Closed for a close request.
    virtual FightOutcome runFight(FightPresenter& fight) = 0;
    virtual void runName(NamePresenter& name) = 0;
    virtual void runHighScores(HighScoresPresenter& scores) = 0;
    virtual void runFinances(FinancesPresenter& finances) = 0;
    // True when Done ended the shop; a close request ends it quietly.
    virtual bool runShop(ShopPresenter& shop) = 0;
    // True when OK ended the hospital visit.
    virtual bool runHospital(HospitalPresenter& hospital) = 0;
};

} // namespace zarvok
