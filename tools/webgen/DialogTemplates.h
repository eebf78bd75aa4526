#pragma once

#include "tools/webgen/ResourceNames.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::webgen {

// A resource a control shows in place of text: an ICON's icon, a static control's bitmap.
struct Image {
    std::string kind; // "icon" or "bitmap"
    long id;
    bool operator==(const Image&) const = default;
};

// One control statement of a template, its style flags as written ("WS_TABSTOP", "NOT WS_VISIBLE").
struct Control {
    std::string kind;
    std::string className;
    std::string text;
    std::optional<Image> image;
    long id;
    std::string idName; // empty when the id was not written as a name
    long x, y, width, height;
    std::vector<std::string> style, exStyle;
    bool operator==(const Control&) const = default;
};

struct Font {
    long size;
    std::string face;
    bool operator==(const Font&) const = default;
};

// One DIALOG or DIALOGEX template, its controls in template order (the z- and tab order).
struct Dialog {
    long id;
    std::string name; // empty when the id was written as a number
    std::string caption;
    long width, height;
    std::optional<Font> font;
    std::vector<std::string> style, exStyle;
    std::vector<Control> controls;
    bool operator==(const Dialog&) const = default;
};

// The dialog templates of a resource script (Windows-1252), in file order; other resources are
// passed over. Throws InputError at the line of a template or statement it cannot read.
std::vector<Dialog> readDialogs(std::string_view script, const ResourceNames& names);

} // namespace zarvok::webgen
