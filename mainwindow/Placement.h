#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace zarvok {

class NumberStore;

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where the main window was left and whether its Sound box was ticked.
struct MainPlacement {
    std::optional<ScreenPoint> position;
    bool sound = false;
    friend bool operator==(const MainPlacement&, const MainPlacement&) = default;
};

// Without the key nothing is restored and the Sound box stays unticked; a
// missing "sound" counts as ticked.
MainPlacement loadMainPlacement(const NumberStore& store);
void saveMainPlacement(NumberStore& store, ScreenPoint position, bool sound);

// The documentation window's last outer rectangle, when all four values are
// there and its size is not empty.
std::optional<ScreenRect> loadDocumentPlacement(const NumberStore& store);
void saveDocumentPlacement(NumberStore& store, const ScreenRect& window);

// `window` moved, and shrunk only if it is larger, so that it lies in `area`.
ScreenRect ontoArea(const ScreenRect& window, const ScreenRect& area);

// The rows of a window's title bar, counted from its outer top edge: where
// the player grabs the window to move it.
struct TitleBar {
    std::int32_t top = 0;
    std::int32_t height = 0;
};

// Whether the player can grab the title bar of `window` in one of `areas`:
// 40 pixels of its width (all of it when narrower) and half its height lie
// in one of them.
bool canGrabTitle(const ScreenRect& window, TitleBar title, std::span<const ScreenRect> areas);

// `window` as it is when its title bar can be grabbed in one of `areas`;
// otherwise moved, and shrunk only if it is larger, into `nearest`.
ScreenRect reachable(const ScreenRect& window, TitleBar title, std::span<const ScreenRect> areas,
                     const ScreenRect& nearest);

// `window` no larger than `area`, its top left corner where it was.
ScreenRect cappedTo(const ScreenRect& window, const ScreenRect& area);

// The documentation window's two controls for a client area of the given
// size: the Close button 4 pixels from the lower right corner, the text 4
// pixels from the other edges and 4 above the button.
struct DocumentLayout {
    ScreenRect close;
    ScreenRect text;
    friend bool operator==(const DocumentLayout&, const DocumentLayout&) = default;
};
DocumentLayout layoutDocument(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t closeWidth,
                              std::int32_t closeHeight);

} // namespace zarvok
