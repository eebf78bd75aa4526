#pragma once

#include <cstdint>

namespace zarvok {

// The game's only source of randomness. Every rule draws from it in a fixed
// order, so one seed and one series of commands always give the same game.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) : state_(seed) {}

    void seed(std::uint32_t value) { state_ = value; }
    std::uint32_t state() const { return state_; }

    // 0 to 32767: bits 16 to 30 of the advanced state.
    std::int32_t operator()()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<std::int32_t>((state_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t state_;
};

} // namespace zarvok
