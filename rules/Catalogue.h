/*
 * Holds the constant tables of goods, ranks, market news and random events. Many of the texts are
 * printf-style patterns, so their placeholders are part of the contract with the code that fills
 * them: number, order and type must stay the same within a list. A random event's kind tells what
 * sort of change it stands for, and its message may need a phrase built first from one of its two
 * formats.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zarvok {

struct Drug {
    std::string_view name;
    std::int32_t basePrice;
};

// Must equal the number of rows in drugs; a larger value would compile and leave nameless goods
// with a base price of 0 at the end.
inline constexpr int goodCount = 17;

inline constexpr std::array<Drug, goodCount> drugs{{
    {"Cocaine", 5100},
    {"Crack", 7000},
    {"Ecstacy", 3000},
    {"Hashish", 1600},
    {"Heroin", 7000},
    {"Ice", 3000},
    {"Kat", 800},
    {"LSD", 1000},
    {"MDA", 1000},
    {"Morphine", 2000},
    {"Mushrooms", 400},
    {"Opium", 1500},
    {"PCP", 800},
    {"Peyote", 1000},
    {"Pot", 800},
    {"Special K", 1500},
    {"Speed", 800},
}};

// Values of a good's swing column.
inline constexpr std::int32_t Scarce = 1;
// The negative of Scarce, which leaves 0 for a good that is neither.
inline constexpr std::int32_t Abundant = -1;

struct Rank {
    std::string_view title;
    std::string_view container;
    std::int32_t capacity;
    // In each row but the last this is five times creditLimit: 5000 against 1000 for the first.
    // The last row has the largest 32-bit value, which no std::int32_t amount can exceed.
    std::int32_t nextRankAt;
    std::int32_t dailyCost;
    std::int32_t creditLimit;
};

inline constexpr int rankCount = 6;

// Rows climb from lowest to highest, and each numeric column rises with them, so the order of the
// rows is the order of promotion.
inline constexpr std::array<Rank, rankCount> ranks{{
    {"wannabe", "pants pocket", 10, 5000, 10, 1000},
    {"small-time operator", "coat", 25, 40000, 25, 8000},
    {"dealer", "black trans am", 100, 300000, 100, 60000},
    {"big-time dealer", "converted milk truck", 600, 2500000, 500, 500000},
    {"distributor", "warehouse", 3500, 15000000, 2500, 3000000},
    {"zarvok", "island paradise", 20000, 2147483647, 10000, 25000000},
}};

using MessageList = std::array<std::string_view, 5>;

// Each text has two %s slots: the first stands where the good is named, the second after the full
// sentence, where an exclamation fits. MessageList fixes the length at five, so an index from 0 to
// 4 is valid in all four lists.
inline constexpr MessageList scarceCauses{
    "The pilot of a %s shipment fell asleep and crashed. %s",
    "The smuggler of some %s was killed by a rival dealer. %s",
    "Cops burst into a %s warehouse, seizing everything. %s",
    "Racoons broke into a crate of %s, eating some and dying on the rest. %s",
    "Gang warfare is keeping %s off the streets. %s",
};

// These have no placeholders, so they can be passed as the argument for a cause's second slot.
inline constexpr MessageList highExclamations{
    "Prices are higher than the people who use your goods!",
    "Prices go through the roof!",
    "Prices are outrageous!",
    "Prices are insanely high!",
    "Prices are astronomical!",
};

inline constexpr MessageList abundantCauses{
    "Crates of %s were discovered floating in the ocean. %s",
    "A new %s dealer has arrived in town. %s",
    "A new source of %s is found. %s",
    "A police warehouse is broken into and %s is stolen. %s",
    "A boatload of %s arrives. %s",
};

inline constexpr MessageList lowExclamations{
    "Prices are rock bottom!",
    "Prices drop like lead balloons!",
    "Prices plummet!",
    "Prices nose dive!",
    "Prices are lower than the Marianas Trench!",
};

// Several events may share a kind and differ just in wording and weight, as the three Encounter
// rows do.
enum class RandomEventKind {
    GainGoods,
    LoseGoods,
    GainCash,
    LoseCash,
    SeizeGoods,
    GainArms,
    BreakArms,
    Encounter,
};

struct RandomEvent {
    std::string_view message;
    // For a single unit, with a slot for the name alone; manyFormat takes the count and then the
    // name. The verb belongs to the phrase where the message needs one: "a unit of Pot is" or "3
    // units of Pot are", each followed by "missing!". Both are empty where the message's own slots
    // are filled directly.
    std::string_view oneFormat;
    std::string_view manyFormat;
    // Relative, like an enemy's weight: the fifteen add up to 63, of which the three Encounter
    // rows hold 30. Changing one shifts the share of all the others.
    std::int32_t weight;
    RandomEventKind kind;
};

// Cash amounts go into a %s slot, so they must arrive as text and not as a number. The SeizeGoods
// message has two slots where the other messages have one or none.
inline constexpr std::array<RandomEvent, 15> randomEvents{{
    {"A friend stops by and gives you %s!", "a unit of %s", "%d units of %s", 5, RandomEventKind::GainGoods},
    {"You feel someone brush against you and discover that %s missing!", "a unit of %s is", "%d units of %s are", 2,
     RandomEventKind::LoseGoods},
    {"Close inspection reveals that %s fake!", "a unit of %s is", "%d units of %s are", 1, RandomEventKind::LoseGoods},
    {"You stumble across a dead body and find %s!", "a unit of %s", "%d units of %s", 5, RandomEventKind::GainGoods},
    {"You find a woman's purse in a trash can. Inside is $%s!", {}, {}, 3, RandomEventKind::GainCash},
    {"You find a wallet with $%s in it!", {}, {}, 3, RandomEventKind::GainCash},
    {"Your home is infested with rats! You have to pay an exterminator $%s to get rid of them!", {}, {}, 1,
     RandomEventKind::LoseCash},
    {"You get off the subway and find $%s has been lifted from you!", {}, {}, 3, RandomEventKind::LoseCash},
    {"You are mugged! He takes $%s and runs!", {}, {}, 3, RandomEventKind::LoseCash},
    {"A %s addict jumps you and demands all your %s! You have no choice but to hand it over.", {}, {}, 1,
     RandomEventKind::SeizeGoods},
    {"You trip over a body. You search it and find %s!", "a %s", "%d %s", 5, RandomEventKind::GainArms},
    {"OH MAN! You are cleaning your %s and it falls apart!", {}, {}, 1, RandomEventKind::BreakArms},
    {"Some days just aren't worth it...", {}, {}, 10, RandomEventKind::Encounter},
    {"Did you hear that?", {}, {}, 10, RandomEventKind::Encounter},
    {"In the distance you catch sight of something. You try to run, but it's of no use.", {}, {}, 10,
     RandomEventKind::Encounter},
}};

} // namespace zarvok
