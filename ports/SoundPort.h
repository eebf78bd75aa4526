#pragma once

#include "resource.h"

namespace zarvok {

// The game's sounds, by the WAVE resource that carries each.
enum class Sound : int {
    OpeningTune = IDW_OPENING_TUNE,
    Money = IDW_MONEY,
    Dump = IDW_DUMP,
    HospitalOpens = IDW_HOSPITAL,
    LawArrives = IDW_LAW,
    Killed = IDW_KILLED,
    TopScore = IDW_TOP_SCORE,
    Rats = IDW_RATS,
    Dogs = IDW_DOGS,
    Loss = IDW_LOSS,
    ShopDone = IDW_SHOP_DONE,
    Knife = IDW_KNIFE,
    Pistol = IDW_PISTOL,
    ShotGun = IDW_SHOT_GUN,
    MachineGun = IDW_MACHINE_GUN,
    FlameThrower = IDW_FLAME_THROWER,
    Dynamite = IDW_DYNAMITE,
    Explosion = IDW_EXPLOSION,
    Disrupter = IDW_DISRUPTER,
    Run = IDW_RUN,
};

// One of the five beatings, 0 to 4.
constexpr Sound beatingSound(int index)
{
    return static_cast<Sound>(IDW_BEATING_FIRST + index);
}

// A loan shark's talk on the given day overdue, 1 to 3.
constexpr Sound sharkTalkSound(int daysOverdue)
{
    return static_cast<Sound>(IDW_SHARK_TALK_FIRST - 1 + daysOverdue);
}

constexpr int resourceOf(Sound sound)
{
    return static_cast<int>(sound);
}

// Plays the game's sounds only while the main window's Sound box is ticked.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void play(Sound sound) = 0;
    virtual void playAndWait(Sound sound) = 0;
};

} // namespace zarvok
