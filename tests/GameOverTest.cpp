/*
 * Ends a game through endGame and compares the whole ordered list of log lines, sounds and dialogs
 * that the fake ports collect. EndOfGame starts with a living player, a score of 1,000 and an
 * empty table, and a test changes that state before it calls endGame. Comparing the full list also
 * shows that nothing extra happened, such as a dialog for a score that earns no place.
 */
#include "scores/GameOver.h"
#include "support/EndOfGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvok::test {

TEST(GameOver, LivingPlayerGetsThePinkBoldScoreLine)
{
    EndOfGame end;
    // Without the settings key the score is not recorded, so neither sound 206 nor a dialog
    // follows the score line.
    end.ports.keyPresent = false;
    endGame(end.game);

    EXPECT_FALSE(end.game.state.inProgress);
    EXPECT_EQ(end.ports.controls.newGameLabel, "&New Game");
    EXPECT_FALSE(end.ports.controls.tomorrow);
    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,128+bold That's it, the game is over! You have a final score of 1,000",
                               }));
}

TEST(GameOver, DeathLineUsesUpTheFormatOfTheScoreLine)
{
    EndOfGame end;
    end.finishWith(100, 200, 400);
    // Health 0 already counts as dead. The score is 100 + 200 - 400 = -100, and a score below zero
    // asks for no name.
    end.game.state.health = 0;
    endGame(end.game);

    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,0+bold YOU WERE KILLED!",
                                   "sound 205",
                                   "log auto That's it, the game is over! You have a final score of -100",
                               }));
}

TEST(GameOver, PlacedScoreAsksTheNameThenShowsItsEntry)
{
    EndOfGame end;
    end.storeScores({5000, 2000, 500});
    // 1000 + 1500 = 2500 lies between 5000 and 2000, so it takes place 1, which is no new best and
    // plays no sound.
    end.finishWith(1000, 1500, 0);
    endGame(end.game);

    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,128+bold That's it, the game is over! You have a final score of 2,500",
                                   "name dialog, default no name",
                                   "scores dialog, selected 1",
                               }));
    EXPECT_EQ(end.storedScores(), (std::vector<std::int32_t>{5000, 2500, 2000, 500}));
}

TEST(GameOver, NewBestPlaysItsSoundBeforeTheNameIsAsked)
{
    EndOfGame end;
    // The table is empty, so the starting score of 1,000 takes place 0 even though the player
    // died.
    end.game.state.health = -5;
    endGame(end.game);

    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,0+bold YOU WERE KILLED!",
                                   "sound 205",
                                   "log auto That's it, the game is over! You have a final score of 1,000",
                                   "sound 206",
                                   "name dialog, default no name",
                                   "scores dialog, selected 0",
                               }));
}

} // namespace zarvok::test
