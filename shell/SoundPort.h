#pragma once

namespace zarvok {

// The game's sounds by WAVE resource number. Implementations play only while
// the main window's Sound box is ticked.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void play(int sound) = 0;
    virtual void playAndWait(int sound) = 0;
};

} // namespace zarvok
