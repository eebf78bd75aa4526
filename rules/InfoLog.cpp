/*
 * Holds the colour and weight chosen for the next text and passes them with it to the hooks of a
 * derived log. They last for one append only, so callers set them again before each styled text.
 */
#include "rules/InfoLog.h"

namespace zarvok {

void FormattedLog::clear()
{
    format_ = {};
    cleared();
}

void FormattedLog::setColour(Colour colour)
{
    format_.colour = colour;
}

void FormattedLog::setBold()
{
    format_.bold = true;
}

void FormattedLog::append(std::string_view text)
{
    appended(format_, text);
    format_ = {};
}

std::string styleText(const TypingFormat& format)
{
    std::string text = "auto";
    if (format.colour)
        text = std::to_string(format.colour->red) + "," + std::to_string(format.colour->green) + "," +
               std::to_string(format.colour->blue);
    // Bold orange, for example, reads "255,128,0+bold".
    return format.bold ? text + "+bold" : text;
}

void appendLine(LogPort& log, Colour colour, bool bold, std::string_view text)
{
    log.setColour(colour);
    if (bold)
        log.setBold();
    log.append(text);
}

} // namespace zarvok
