#pragma once

#include "resource.h"

#include <cstdint>
#include <string_view>

namespace zarvok {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour green{0, 128, 0};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour pink{255, 0, 128};

// The rich-text documents the program carries.
enum class Document : int { OpeningStory = IDR_STORY, Warning = IDR_WARNING, Guide = IDR_DOCS };

constexpr int resourceOf(Document document)
{
    return static_cast<int>(document);
}

// An information log: the main window's, or the fight dialog's.
class LogPort {
public:
    virtual ~LogPort() = default;
    // Empties the log; the typing format becomes automatic colour, not bold.
    virtual void clear() = 0;
    virtual void setColour(Colour colour) = 0;
    virtual void setBold() = 0;
    // Adds the text as a new line, then resets the typing format.
    virtual void append(std::string_view text) = 0;
    // Inserts the document at the selection.
    virtual void loadRtf(Document document) = 0;
};

} // namespace zarvok
