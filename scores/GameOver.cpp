#include "scores/GameOver.h"

#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "rules/Status.h"
#include "scores/HighScores.h"

namespace zarvok {


void endGame(Game& game)
{
    game.state.inProgress = false;
    updateGameButtons(game);

    LogPort& log = game.ports.main.log();
    log.setColour(pink);
    log.setBold();
    const std::int32_t score = finalScore(game);
    // The killed line takes the pending colour and weight, so after it the
    // score line comes out plain.
    if (game.isDead()) {
        appendBold(log, red, "YOU WERE KILLED!");
        game.ports.sound.play(Sound::Killed);
    }
    log.append(format("That's it, the game is over! You have a final score of %s", {formatMoney(score)}));

    if (const auto place = recordHighScore(game))
        showHighScores(game, *place);
}

} // namespace zarvok
