#pragma once

#include "ports/LogPort.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok {

// The format that the next appended text takes: no colour means automatic.
struct TypingFormat {
    std::optional<Colour> colour;
    bool bold = false;
    friend bool operator==(const TypingFormat&, const TypingFormat&) = default;
};

// The format as text: "auto" or "R,G,B", with "+bold" when bold.
std::string styleText(const TypingFormat& format);

// A log that keeps the typing format itself, for front ends that have no
// rich-text control to keep it for them.
class FormattedLog : public LogPort {
public:
    void clear() final;
    void setColour(Colour colour) final;
    void setBold() final;
    void append(std::string_view text) final;
    const TypingFormat& typingFormat() const { return format_; }

protected:
    virtual void cleared() = 0;
    virtual void appended(const TypingFormat& format, std::string_view text) = 0;

private:
    TypingFormat format_;
};

// One line in the given colour, bold or not.
void appendLine(LogPort& log, Colour colour, bool bold, std::string_view text);
inline void appendBold(LogPort& log, Colour colour, std::string_view text) { appendLine(log, colour, true, text); }

} // namespace zarvok
