#pragma once

#include "ports/SoundPort.h"

#include <windows.h>

namespace zarvok::win32 {

// The game's WAVE resources, played only while the main window's Sound box
// is ticked; the box is read at every request.
class Win32Sound : public SoundPort {
public:
    explicit Win32Sound(const HWND& mainWindow) : mainWindow_(mainWindow) {}
    void play(Sound sound) override;
    void playAndWait(Sound sound) override;

private:
    bool switchedOn() const;
    const HWND& mainWindow_;
};

} // namespace zarvok::win32
