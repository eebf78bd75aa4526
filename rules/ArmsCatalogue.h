/*
 * Holds the fixed tables of opponents and arms, with the rules that tell the kinds of arms row
 * apart. There is no kind field: a row's armor value and its empty or filled texts decide whether
 * it is armour, a weapon that needs no ammunition, one that does, or ammunition used by itself.
 * ArmsCount keeps a game's changing numbers apart from these constants, and isUsableWeapon() joins
 * the two.
 */
#pragma once

#include "ports/SoundPort.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zarvok {

struct Enemy {
    std::string_view name;
    // A relative share, not a percentage: the nine weights add up to 80.
    std::int32_t weight;
    std::int32_t arrests;
    std::int32_t bribable;
    std::int32_t fleeChance;
    std::int32_t damage;
    std::int32_t groupSize;
    std::int32_t hitChance;
    std::int32_t surrenderChance;
    std::int32_t loot;
    // Empty for an enemy with no sound on meeting it, such as the youth gang; attackSound has no
    // such empty state.
    std::optional<Sound> encounterSound;
    Sound attackSound;
};

inline constexpr std::array<Enemy, 9> enemies{{
    {"the drug force", 15, 1, 2, 2, 20, 3, 25, 75, 50, Sound::LawArrives, Sound::Pistol},
    {"the police", 15, 1, 5, 5, 10, 4, 20, 75, 25, Sound::LawArrives, Sound::Pistol},
    {"a youth gang", 15, 0, 20, 25, 7, 3, 20, 20, 10, std::nullopt, Sound::Knife},
    {"some street toughs", 15, 0, 20, 25, 7, 2, 40, 20, 20, std::nullopt, Sound::Knife},
    {"ATF", 3, 1, 1, 5, 15, 3, 30, 75, 35, Sound::LawArrives, Sound::ShotGun},
    {"a group of concerned citizens", 7, 1, 10, 40, 5, 5, 10, 35, 5, std::nullopt, Sound::Pistol},
    {"a group of wild dogs", 5, 1, 0, 60, 5, 5, 15, 0, 0, std::nullopt, Sound::Dogs},
    {"a pack of sewer rats", 3, 1, 0, 80, 5, 10, 5, 0, 0, std::nullopt, Sound::Rats},
    {"the swat team", 2, 1, 1, 2, 25, 4, 25, 75, 45, Sound::LawArrives, Sound::Pistol},
}};

// Static columns of an arms row; an empty text stands for "none".
struct ArmsItem {
    std::string_view name;
    std::string_view plural;
    std::string_view ammoName;
    std::string_view ammoPlural;
    std::int32_t hitChance;
    std::int32_t kills;
    std::int32_t armor;
    std::int32_t findWeight;
    std::int32_t maxAmmo;
    std::int32_t price;
    std::int32_t ammoPrice;
    std::optional<Sound> sound;

    constexpr bool isArmour() const { return armor != 0; }
    constexpr bool needsAmmo() const { return !ammoName.empty(); }
    // True for dynamite and hand grenades, which have no launcher to own: their name is empty and
    // the ammunition is the weapon.
    constexpr bool isAmmoOnly() const { return name.empty() && !ammoName.empty(); }
    // Falls back to the ammunition's name, so the dynamite row shows "dynamite" and not an empty
    // text.
    constexpr std::string_view displayName() const { return name.empty() ? ammoName : name; }
};

// Must match the number of rows: too many fail to compile, but too few would leave zeroed rows
// with empty names at the end.
inline constexpr int armsCount = 11;

// Values are matched to ArmsItem's fields by position, so a field added or moved there means a
// change in each row here.
inline constexpr std::array<ArmsItem, armsCount> armsItems{{
    {"knife", "knives", {}, {}, 35, 1, 0, 5, 0, 100, 0, Sound::Knife},
    {"pistol", "pistols", "pistol bullet", "pistol bullets", 45, 1, 0, 4, 100, 500, 5, Sound::Pistol},
    {"shot gun", "shot guns", "shot gun shell", "shot gun shells", 55, 2, 0, 3, 100, 2500, 5, Sound::ShotGun},
    {"machine gun", "machine guns", "machine gun bullet", "machine gun bullets", 85, 1, 0, 2, 250, 4000, 5, Sound::MachineGun},
    {"flame thrower", "flame throwers", "gas canister", "gas canisters", 75, 8, 0, 1, 10, 7500, 200, Sound::FlameThrower},
    {{}, {}, "dynamite", "sticks of dynamite", 90, 10, 0, 1, 10, 0, 250, Sound::Dynamite},
    {{}, {}, "hand grenade", "hand grenades", 95, 18, 0, 1, 10, 0, 500, Sound::Explosion},
    {"rocket launcher", "rocket launchers", "rocket", "rockets", 80, 35, 0, 1, 5, 10000, 500, Sound::Explosion},
    {"area disrupter", "area disrupters", "energy globe", "energy globes", 95, 120, 0, 1, 10, 500000, 25000, Sound::Disrupter},
    {"heavy leather coat", "heavy leather coats", {}, {}, 0, 0, 3, 1, 0, 1000, 0, std::nullopt},
    {"bullet proof vest", "bullet proof vests", {}, {}, 0, 0, 15, 1, 0, 10000, 0, std::nullopt},
}};

// The per-game counters of an arms row.
struct ArmsCount {
    // Has no bearing on whether an ammunition-only row is usable; isUsableWeapon() reads just ammo
    // for those.
    std::int32_t owned = 0;
    std::int32_t ammo = 0;
};

// A row the player can fight with right now.
constexpr bool isUsableWeapon(const ArmsItem& item, const ArmsCount& count)
{
    // Has to come first: armour has no ammunition name, so an owned leather coat would otherwise
    // pass the last test as a knife does.
    if (item.isArmour())
        return false;
    if (item.isAmmoOnly())
        return count.ammo > 0;
    // One owned knife is enough, while an owned pistol with 0 bullets is not usable until ammo
    // reaches 1.
    return count.owned > 0 && (!item.needsAmmo() || count.ammo > 0);
}

} // namespace zarvok
