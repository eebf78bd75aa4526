/*
 * Converts a rich-text document to HTML paragraphs and a colour list in one pass over its bytes.
 * Converter::step sorts each byte: braces push and pop a stack of groups that hold the formats in
 * force, control words change the top group or add pieces, and text gathers into runs of one
 * format. The pieces wait in pieces_ until a paragraph ends, and endParagraph then writes them
 * under the paragraph format of that moment. Formats become class names such as fs24, which leaves
 * their look to the page's styles.
 */
#include "tools/webgen/RtfDocument.h"

#include "tools/webgen/InputError.h"
#include "tools/webgen/Windows1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

namespace zarvok::webgen {

namespace {

constexpr int defaultSize = 24; // half-points, as RTF starts and \plain returns to

// Equality decides whether text joins the run before it or opens a new one. The colour is an index
// into the document's colour table.
struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
    int size = defaultSize;
    bool operator==(const CharFormat&) const = default;
};

// Measures are in twips, as RTF gives them, and 0 writes no class. The view in align points only
// at string literals, so copies of it stay valid.
struct ParaFormat {
    std::string_view align;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int left = 0;
    int right = 0;
    int first = 0;
    std::vector<int> tabs;
};

// Where a group's content goes: to the page, nowhere, or into the colour table. A new group starts
// with its parent's destination, so text nested in a skipped group is dropped too.
enum class Destination { Text, Skipped, Colours };

// What a group holds and restores at its '}'.
struct Group {
    CharFormat chars;
    ParaFormat para;
    Destination destination = Destination::Text;
};

// Destinations read as nothing: no text of theirs reaches the page.
constexpr std::array<std::string_view, 9> skipped = {"fonttbl", "stylesheet", "info", "pict", "object",
                                                     "header",  "footer",     "footnote", "fldinst"};

// Control words standing for one character (as UTF-8).
using SymbolWord = std::pair<std::string_view, std::string_view>;
constexpr std::array<SymbolWord, 8> symbolWords = {{
    {"emdash", "\u2014"}, {"endash", "\u2013"}, {"lquote", "\u2018"}, {"rquote", "\u2019"},
    {"ldblquote", "\u201C"}, {"rdblquote", "\u201D"}, {"bullet", "\u2022"}, {"emspace", "\u2003"},
}};

// A class for a measure: "sb80", and "fim240" for \fi-240.
std::string measure(std::string_view prefix, int value)
{
    std::string out(prefix);
    if (value < 0)
        out += 'm';
    return out + std::to_string(value < 0 ? -value : value);
}

void addClass(std::string& classes, const std::string& name)
{
    classes += (classes.empty() ? "" : " ") + name;
}

// Serves for one conversion, as convert() moves the document out. The text passed in must outlive
// it, since only a view is kept.
class Converter {
public:
    explicit Converter(std::string_view rtf) : rtf_(rtf) {}

    RtfDocument convert()
    {
        // This only looks: at_ stays 0, so the opening brace still goes through step() and pushes
        // the first group.
        if (!rtf_.starts_with("{\\rtf1"))
            throw InputError(1, "not a rich-text document: it does not open with {\\rtf1");
        while (at_ < rtf_.size())
            step(rtf_[at_++]);
        if (!groups_.empty())
            throw InputError(line_, "unbalanced braces: " + std::to_string(groups_.size()) +
                                        " group(s) still open at the end");
        return std::move(document_);
    }

private:
    // Either a run of text in one format, or ready-made markup (a tab's span, a <br>) that is
    // written without a run's span around it.
    struct Piece {
        std::optional<CharFormat> format; // none for a tab
        std::string html;
    };

    Group& group() { return groups_.back(); }

    void step(char c)
    {
        // A line end in the source is not text in RTF, so it is only counted.
        if (c == '\n') {
            ++line_;
        } else if (c == '{') {
            open();
        } else if (c == '}') {
            close();
        } else if (groups_.empty()) {
            if (c != '\r' && c != ' ' && c != '\t')
                throw InputError(line_, "text after the document's closing brace");
        } else if (c == '\\') {
            control();
        } else if (c == '\t') {
            // Goes through word() so that a raw tab obeys the group's destination just as \tab
            // does.
            word("tab", std::nullopt);
        } else if (c != '\r') {
            text(static_cast<unsigned char>(c));
        }
    }

    void open()
    {
        if (closed_)
            throw InputError(line_, "text after the document's closing brace");
        // The new group starts with a copy of the formats in force, and its changes vanish when it
        // is popped: in {\b x}y only x is bold.
        groups_.push_back(groups_.empty() ? Group{} : group());
        groupStart_ = true;
    }

    void close()
    {
        if (groups_.empty())
            throw InputError(line_, "unbalanced braces: a '}' closes no group");
        // Records a last colour that the closing brace ends in place of a ';'.
        if (group().destination == Destination::Colours && colourStarted_)
            endColour();
        // Must come before the pop: the size still counts the group being closed, and endParagraph
        // reads that group's paragraph format.
        closed_ = groups_.size() == 1;
        if (closed_ && !pieces_.empty()) // text after the last \par still makes a paragraph
            endParagraph();
        groups_.pop_back();
    }

    void control()
    {
        if (at_ >= rtf_.size())
            throw InputError(line_, "the document ends in a backslash");
        const char c = rtf_[at_++];
        // Destination words count only as the first control in a group, so the flag is read and
        // cleared for each control, whatever it turns out to be.
        const bool first = std::exchange(groupStart_, false);
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            const std::size_t start = at_ - 1;
            while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[at_])) != 0)
                ++at_;
            const std::string_view name = rtf_.substr(start, at_ - start);
            std::optional<int> parameter;
            const std::size_t digits = at_;
            if (at_ < rtf_.size() && rtf_[at_] == '-')
                ++at_;
            while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_])) != 0)
                ++at_;
            // A '-' without a digit after it is no parameter; at_ then goes back, so that \b-x
            // turns bold on and leaves "-x" as text.
            if (at_ > digits && std::isdigit(static_cast<unsigned char>(rtf_[at_ - 1])) != 0)
                parameter = std::stoi(std::string(rtf_.substr(digits, at_ - digits)));
            else
                at_ = digits;
            // One space after a control word belongs to the word; a second one is text.
            if (at_ < rtf_.size() && rtf_[at_] == ' ')
                ++at_;
            if (first && std::ranges::find(skipped, name) != skipped.end())
                group().destination = Destination::Skipped;
            else if (first && name == "colortbl")
                group().destination = Destination::Colours;
            else
                word(name, parameter);
            return;
        }
        switch (c) {
        case '*':
            // \* marks a destination that a reader may ignore if it does not know it. Here the
            // rest of the group is dropped without a look at its name.
            group().destination = Destination::Skipped;
            break;
        case '\'': {
            const std::string hex(rtf_.substr(at_, 2));
            if (hex.size() != 2 || std::isxdigit(static_cast<unsigned char>(hex[0])) == 0 ||
                std::isxdigit(static_cast<unsigned char>(hex[1])) == 0)
                throw InputError(line_, "\\' is not followed by two hexadecimal digits");
            at_ += 2;
            // Takes the same path as a plain byte, so \'26 comes out as &amp; and \'e9 as the
            // UTF-8 for é.
            text(static_cast<unsigned char>(std::stoi(hex, nullptr, 16)));
            break;
        }
        case '\\':
        case '{':
        case '}':
            text(static_cast<unsigned char>(c));
            break;
        case '~':
            // Already UTF-8, so it goes straight to characters(), past the byte conversion in
            // text().
            characters("\u00A0");
            break;
        case '_':
            characters("\u2011");
            break;
        case '\n':
            // A backslash before a line end means \par. step() does not see this newline, so it is
            // counted here.
            ++line_;
            word("par", std::nullopt);
            break;
        case '\r':
            word("par", std::nullopt);
            if (at_ < rtf_.size() && rtf_[at_] == '\n') {
                ++at_;
                ++line_;
            }
            break;
        default: // \- (an optional hyphen) and symbols no reader here needs
            break;
        }
    }

    void word(std::string_view name, std::optional<int> parameter)
    {
        const int value = parameter.value_or(0);
        // A switch such as \b is on without a number or with one other than 0; \b0 turns it off.
        const bool on = !parameter || value != 0;
        if (group().destination == Destination::Colours) {
            colourStarted_ = true;
            if (name == "red")
                colour_[0] = value;
            else if (name == "green")
                colour_[1] = value;
            else if (name == "blue")
                colour_[2] = value;
            return;
        }
        if (group().destination != Destination::Text)
            return;
        // Both refer to the top group, so a change lasts until its '}'. No branch below pushes or
        // pops a group, which keeps the references valid.
        CharFormat& chars = group().chars;
        ParaFormat& para = group().para;
        // \par leaves the paragraph format as it is, so the next paragraph takes it over, tab
        // stops included, until \pard resets it.
        if (name == "par")
            endParagraph();
        else if (name == "pard")
            para = {};
        else if (name == "plain")
            chars = {};
        else if (name == "b")
            chars.bold = on;
        else if (name == "i")
            chars.italic = on;
        else if (name == "ul")
            chars.underline = on;
        else if (name == "ulnone")
            chars.underline = false;
        else if (name == "cf")
            chars.colour = value;
        else if (name == "fs")
            chars.size = parameter.value_or(defaultSize);
        else if (name == "qc" || name == "qr" || name == "qj")
            para.align = name == "qc" ? "qc" : name == "qr" ? "qr" : "qj";
        else if (name == "ql")
            para.align = {};
        else if (name == "sb")
            para.spaceBefore = value;
        else if (name == "sa")
            para.spaceAfter = value;
        else if (name == "li")
            para.left = value;
        else if (name == "ri")
            para.right = value;
        else if (name == "fi")
            para.first = value;
        else if (name == "tx")
            para.tabs.push_back(value);
        else if (name == "tab")
            pieces_.push_back({std::nullopt, "<span class=\"tab\"></span>"});
        else if (name == "line")
            pieces_.push_back({std::nullopt, "<br>"});
        else if (const auto found = std::ranges::find(symbolWords, name, &SymbolWord::first);
                 found != symbolWords.end())
            characters(found->second);
    }

    void text(unsigned char byte)
    {
        // After any text, a destination word in the same group is no longer at its start and is
        // handled as an ordinary word.
        groupStart_ = false;
        if (group().destination == Destination::Colours) {
            if (byte == ';')
                endColour();
            return;
        }
        if (group().destination != Destination::Text)
            return;
        // Escapes what HTML would read as markup before it enters a run; endParagraph adds the
        // runs as they are.
        switch (byte) {
        case '&': characters("&amp;"); break;
        case '<': characters("&lt;"); break;
        case '>': characters("&gt;"); break;
        case '"': characters("&quot;"); break;
        default: {
            std::string utf8;
            appendWindows1252(utf8, byte);
            characters(utf8);
        }
        }
    }

    // Adds HTML text to the run of the current character format.
    void characters(std::string_view html)
    {
        if (group().destination != Destination::Text)
            return;
        // An empty format, as after a tab or a line break, equals no character format, so the text
        // that follows opens a new run.
        if (pieces_.empty() || pieces_.back().format != group().chars)
            pieces_.push_back({group().chars, ""});
        pieces_.back().html += html;
    }

    void endColour()
    {
        // An entry without a control word is the automatic colour. Its empty string keeps the
        // numbering: {\colortbl;\red128\green0\blue0;} gives "" and then "#800000", which \cf1
        // refers to.
        if (!colourStarted_) {
            document_.colours.emplace_back();
        } else {
            std::array<char, 8> hex{};
            // The mask keeps each part to two digits, so '#', six digits and the terminating zero
            // fill the eight characters exactly.
            std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", colour_[0] & 0xFF, colour_[1] & 0xFF,
                          colour_[2] & 0xFF);
            document_.colours.emplace_back(hex.data());
        }
        // Cleared so that a part the next entry leaves out is 0 and not this entry's value.
        colour_ = {};
        colourStarted_ = false;
    }

    void endParagraph()
    {
        const ParaFormat& para = group().para;
        std::string classes;
        if (!para.align.empty())
            addClass(classes, std::string(para.align));
        // The order here is the order of the classes: \li720 with \fi-360 gives "li720 fim360".
        const std::array<std::pair<std::string_view, int>, 5> measures = {{
            {"sb", para.spaceBefore},
            {"sa", para.spaceAfter},
            {"li", para.left},
            {"ri", para.right},
            {"fi", para.first},
        }};
        for (const auto& [prefix, value] : measures)
            if (value != 0)
                addClass(classes, measure(prefix, value));
        for (const int tab : para.tabs)
            addClass(classes, measure("tx", tab));
        std::string& html = document_.html;
        html += classes.empty() ? "<p>" : "<p class=\"" + classes + "\">";
        // A paragraph with nothing in it would have no height in a browser; the <br> keeps the
        // blank line.
        if (pieces_.empty())
            html += "<br>";
        for (const Piece& piece : pieces_) {
            if (!piece.format) {
                html += piece.html;
                continue;
            }
            html += "<span class=\"" + runClasses(*piece.format) + "\">" + piece.html + "</span>";
        }
        html += "</p>\n";
        // Besides starting the next paragraph afresh, this tells close() that no text is left over
        // after the last \par.
        pieces_.clear();
    }

    static std::string runClasses(const CharFormat& format)
    {
        std::string classes;
        if (format.bold)
            addClass(classes, "b");
        if (format.italic)
            addClass(classes, "i");
        if (format.underline)
            addClass(classes, "u");
        // Colour 0 is the default and gets no class. The size is written even when it is the
        // default, so no run is without a class; bold text in colour 1 at \fs36 gives "b c1 fs36".
        if (format.colour > 0)
            addClass(classes, measure("c", format.colour));
        addClass(classes, measure("fs", format.size));
        return classes;
    }

    std::string_view rtf_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::vector<Group> groups_;
    // Set by '{' and cleared by the first control or text after it.
    bool groupStart_ = false;
    // Set once the outermost group has closed; open() then refuses another one.
    bool closed_ = false;
    std::vector<Piece> pieces_;
    std::array<int, 3> colour_{};
    // Whether a control word has come since the last ';', which tells a black entry, "#000000",
    // from an empty one.
    bool colourStarted_ = false;
    RtfDocument document_;
};

} // namespace

RtfDocument htmlFromRtf(std::string_view rtf)
{
    return Converter(rtf).convert();
}

} // namespace zarvok::webgen
