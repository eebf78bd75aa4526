/*
 * Reads the dialog templates out of a resource script and passes over its other resources. The
 * script is cut into tokens, and a Reader walks them with one cursor, from the script to a
 * template to its controls. Each parsing method expects the cursor at the start of its piece and
 * leaves it just past the end, so the calls must follow the order of the grammar. Input that does
 * not fit ends in an error instead of a partial result.
 */
#include "tools/webgen/DialogTemplates.h"

#include "tools/webgen/InputError.h"

#include <algorithm>
#include <array>
#include <set>

namespace zarvok::webgen {

namespace {

// How a statement's arguments run: text first, no text, or CONTROL's own order.
enum class Shape { Text, NoText, Generic };

// One control statement: its keyword, the window class it implies and the order of its arguments.
struct Form {
    std::string_view kind;
    std::string_view className;
    Shape shape;
};

// CONTROL has no class here because the statement names its own, which control() fills in later.
constexpr std::array<Form, 19> forms = {{
    {"CONTROL", "", Shape::Generic},
    {"LTEXT", "Static", Shape::Text},
    {"RTEXT", "Static", Shape::Text},
    {"CTEXT", "Static", Shape::Text},
    {"ICON", "Static", Shape::Text},
    {"PUSHBUTTON", "Button", Shape::Text},
    {"DEFPUSHBUTTON", "Button", Shape::Text},
    {"PUSHBOX", "Button", Shape::Text},
    {"GROUPBOX", "Button", Shape::Text},
    {"CHECKBOX", "Button", Shape::Text},
    {"AUTOCHECKBOX", "Button", Shape::Text},
    {"STATE3", "Button", Shape::Text},
    {"AUTO3STATE", "Button", Shape::Text},
    {"RADIOBUTTON", "Button", Shape::Text},
    {"AUTORADIOBUTTON", "Button", Shape::Text},
    {"EDITTEXT", "Edit", Shape::NoText},
    {"LISTBOX", "ListBox", Shape::NoText},
    {"COMBOBOX", "ComboBox", Shape::NoText},
    {"SCROLLBAR", "ScrollBar", Shape::NoText},
}};

// Old memory attributes that may stand between a template's type and its position; dialog() skips
// them.
constexpr std::array<std::string_view, 7> memoryFlags = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE",
                                                         "IMPURE",      "PRELOAD",  "LOADONCALL"};

bool isTemplateType(const Token& token)
{
    return token.kind == Token::Kind::Name && (isKeyword(token.text, "DIALOG") || isKeyword(token.text, "DIALOGEX"));
}

bool isMemoryFlag(const Token& token)
{
    return token.kind == Token::Kind::Name &&
           std::ranges::any_of(memoryFlags, [&](std::string_view flag) { return isKeyword(token.text, flag); });
}

// Both spellings of a block's start count. Checking the token's kind keeps a quoted "BEGIN" or "{"
// from opening a block.
bool isBlockStart(const Token& token)
{
    return (token.kind == Token::Kind::Symbol && token.text == "{") ||
           (token.kind == Token::Kind::Name && isKeyword(token.text, "BEGIN"));
}

bool isBlockEnd(const Token& token)
{
    return (token.kind == Token::Kind::Symbol && token.text == "}") ||
           (token.kind == Token::Kind::Name && isKeyword(token.text, "END"));
}

// A single forward pass over the tokens. `names` is held by reference, so it must outlive the
// Reader.
class Reader {
public:
    Reader(std::span<const Token> tokens, const ResourceNames& names) : at_(tokens), names_(names) {}

    std::vector<Dialog> dialogs()
    {
        std::vector<Dialog> out;
        std::set<long> ids;
        while (!at_.atEnd()) {
            at_.startStatement();
            // Tested first, since a LANGUAGE line has no name and type and would otherwise be
            // taken for a resource.
            if (at_.takeKeyword("LANGUAGE")) {
                language();
                continue;
            }
            // The type normally follows a one-token name, at offset 1. An id in brackets is
            // longer: in "(100 + 1) DIALOG" the type stands at offset 5.
            const std::size_t typeAt = at_.peek().kind == Token::Kind::Symbol && at_.peek().text == "(" ? closing() : 1;
            if (isTemplateType(at_.peek(typeAt))) {
                // Kept from before the template is read, so that errors about the whole template
                // point at its first line.
                const int line = at_.peek().line;
                Dialog dialog = this->dialog(line);
                // Ids are compared by value, so two different names for the same number also
                // clash.
                if (!ids.insert(dialog.id).second)
                    throw InputError(line, "a second template with the id " + std::to_string(dialog.id));
                out.push_back(std::move(dialog));
            } else {
                otherResource(typeAt);
            }
        }
        return out;
    }

private:
    // How far ahead of the cursor the token after the ')' closing the cursor's '(' stands.
    std::size_t closing() const
    {
        int depth = 0;
        // The loop has no bound of its own; the End token stops it when a bracket stays open.
        for (std::size_t ahead = 0;; ++ahead) {
            const Token& token = at_.peek(ahead);
            if (token.kind == Token::Kind::End)
                at_.fail("a '(' is never closed");
            if (token.kind == Token::Kind::Symbol && token.text == "(")
                ++depth;
            // The depth drops only on a ')', because the tests before it short-circuit. Nested
            // brackets thus have to close before the outer one does.
            if (token.kind == Token::Kind::Symbol && token.text == ")" && --depth == 0)
                return ahead + 1;
        }
    }

    void language()
    {
        word("the language");
        at_.expectSymbol(",", "the sublanguage");
        word("the sublanguage");
    }

    // Takes one name or number, whichever stands there, and fails on anything else, strings
    // included.
    const Token& word(std::string_view what)
    {
        const Token& token = at_.next();
        if (token.kind != Token::Kind::Name && token.kind != Token::Kind::Number)
            at_.fail("expected " + std::string(what) + ", found " + describe(token));
        return token;
    }

    // A resource of a file ("name TYPE [flags] "file"") or of a block of its own, passed over.
    void otherResource(std::size_t typeAt)
    {
        // Skips the name and the type itself, hence <=: with the type at offset 1, two tokens go.
        for (std::size_t skipped = 0; skipped <= typeAt; ++skipped)
            at_.next();
        // Flags are names, but so is BEGIN, which has to stay for the block below.
        while (at_.peek().kind == Token::Kind::Name && !isBlockStart(at_.peek()))
            at_.next();
        if (at_.peek().kind == Token::Kind::String) {
            at_.next();
            return;
        }
        if (!isBlockStart(at_.peek()))
            at_.fail("cannot read this resource statement: " + describe(at_.peek()) + " follows its type");
        // The first token taken is the block's start, which is why the test comes after the body.
        // A menu with one popup counts 1, 2, 1, 0 and stops after the outer END.
        int depth = 0;
        do {
            const Token& token = at_.next();
            if (token.kind == Token::Kind::End)
                at_.fail("the resource's block is never closed");
            depth += isBlockStart(token) ? 1 : isBlockEnd(token) ? -1 : 0;
        } while (depth > 0);
    }

    // Reads one template, from its id to its END. `line` is where it began.
    Dialog dialog(int line)
    {
        Dialog dialog{};
        // Also fills in dialog.name, which stays empty when the id was not a lone name.
        dialog.id = number(dialog.name);
        const bool extended = isKeyword(at_.next().text, "DIALOGEX");
        while (isMemoryFlag(at_.peek()))
            at_.next();
        // The position is read to move the cursor on, but x and y are dropped; only the size is
        // kept.
        readNumber(at_, names_);
        at_.expectSymbol(",", "the template's y");
        readNumber(at_, names_);
        at_.expectSymbol(",", "the template's width");
        dialog.width = readNumber(at_, names_);
        at_.expectSymbol(",", "the template's height");
        dialog.height = readNumber(at_, names_);
        // DIALOGEX allows one more number here, a help id, which is not kept.
        if (extended && at_.takeSymbol(","))
            readNumber(at_, names_);
        // The optional statements may come in any order. One that option() does not know fails
        // there, so the loop cannot run past a missing block.
        while (!isBlockStart(at_.peek()))
            option(dialog);
        at_.next();
        while (true) {
            at_.startStatement();
            // The end is looked for before each control, so an empty block is accepted.
            if (isBlockEnd(at_.peek()))
                break;
            if (at_.atEnd())
                throw InputError(line, "the template has no END");
            dialog.controls.push_back(control());
        }
        at_.next();
        return dialog;
    }

    // Reads one statement between the template's size and its block. If STYLE, EXSTYLE, CAPTION or
    // FONT is repeated, the later one replaces the earlier.
    void option(Dialog& dialog)
    {
        at_.startStatement();
        if (at_.takeKeyword("STYLE")) {
            dialog.style = flags();
        } else if (at_.takeKeyword("EXSTYLE")) {
            dialog.exStyle = flags();
        } else if (at_.takeKeyword("CAPTION")) {
            dialog.caption = string("the caption");
        } else if (at_.takeKeyword("FONT")) {
            Font font;
            font.size = readNumber(at_, names_);
            at_.expectSymbol(",", "the typeface");
            font.face = string("the typeface");
            while (at_.takeSymbol(",")) // weight, italic, character set: the page draws its own font
                readNumber(at_, names_);
            dialog.font = font;
        } else if (at_.takeKeyword("MENU") || at_.takeKeyword("CLASS")) {
            // Read past and not kept, like the language and version statements below.
            word("a name");
        } else if (at_.takeKeyword("LANGUAGE")) {
            language();
        } else if (at_.takeKeyword("CHARACTERISTICS") || at_.takeKeyword("VERSION")) {
            readNumber(at_, names_);
        } else {
            at_.fail("cannot read the template's statement " + describe(at_.peek()));
        }
    }

    std::string string(std::string_view what)
    {
        const Token& token = at_.next();
        if (token.kind != Token::Kind::String)
            at_.fail("expected " + std::string(what) + " in quotes, found " + describe(token));
        return token.text;
    }

    // Style flags as written, split at '|'.
    std::vector<std::string> flags()
    {
        // NOT stays part of its flag: "NOT WS_VISIBLE | WS_TABSTOP" gives "NOT WS_VISIBLE" and
        // "WS_TABSTOP". Nothing is worked out to a number here.
        std::vector<std::string> out;
        do {
            std::string flag = at_.takeKeyword("NOT") ? "NOT " : "";
            flag += word("a style flag").text;
            out.push_back(std::move(flag));
        } while (at_.takeSymbol("|"));
        return out;
    }

    // Reads one control statement. The table entry found for its keyword decides whether a text
    // comes first and whether class and style stand before the position (CONTROL) or an optional
    // style after the size (the others).
    Control control()
    {
        const Token& kind = at_.next();
        const auto form = std::ranges::find_if(forms, [&](const Form& f) {
            return kind.kind == Token::Kind::Name && isKeyword(kind.text, f.kind);
        });
        if (form == forms.end())
            at_.fail("cannot read the statement " + describe(kind));
        Control control{};
        control.kind = std::string(form->kind);
        control.className = std::string(form->className);
        if (form->shape != Shape::NoText) {
            text(control);
            at_.expectSymbol(",", "the id");
        }
        // Without a text, the id follows the keyword directly, with no comma between them.
        id(control);
        if (form->shape == Shape::Generic) {
            at_.expectSymbol(",", "the class");
            // The class may be quoted or a bare name; both are stored as written.
            const Token& className = at_.next();
            if (className.kind != Token::Kind::String && className.kind != Token::Kind::Name)
                at_.fail("expected the control's class, found " + describe(className));
            control.className = className.text;
            at_.expectSymbol(",", "the style");
            control.style = flags();
        }
        at_.expectSymbol(",", "x");
        control.x = readNumber(at_, names_);
        at_.expectSymbol(",", "y");
        control.y = readNumber(at_, names_);
        // An ICON may leave its size to the icon.
        const bool sized = control.kind == "ICON" ? at_.takeSymbol(",") : (at_.expectSymbol(",", "the width"), true);
        // For other kinds the comma before the width is required. An ICON that ends after y skips
        // this block, and so can have no style either.
        if (sized) {
            control.width = readNumber(at_, names_);
            at_.expectSymbol(",", "the height");
            control.height = readNumber(at_, names_);
            // CONTROL has already given its style, so its next comma leads to the extended style.
            // In the other forms the first comma after the height brings the style and the second
            // the extended style.
            if (form->shape != Shape::Generic && at_.takeSymbol(","))
                control.style = flags();
            if (at_.takeSymbol(","))
                control.exStyle = flags();
        }
        // Has to wait until the style is read: text() ran earlier and could only put down "icon"
        // for the time being.
        if (control.image && control.kind == "CONTROL")
            control.image->kind = imageKind(control.style);
        return control;
    }

    // The text, or the resource an ICON or a picture control shows (its kind settled by the style).
    void text(Control& control)
    {
        if (at_.peek().kind == Token::Kind::String) {
            control.text = at_.next().text;
            return;
        }
        // Only these two kinds may name a resource in place of a quoted text.
        if (control.kind != "ICON" && control.kind != "CONTROL")
            at_.fail("expected the text in quotes, found " + describe(at_.peek()));
        control.image = Image{"icon", readNumber(at_, names_)};
    }

    std::string imageKind(const std::vector<std::string>& style) const
    {
        // Flags are compared as whole strings, so "NOT SS_BITMAP" does not match. If both flags
        // are present, the bitmap wins.
        if (std::ranges::find(style, "SS_BITMAP") != style.end())
            return "bitmap";
        if (std::ranges::find(style, "SS_ICON") != style.end())
            return "icon";
        at_.fail("the control names a resource for its text, but its style has neither SS_BITMAP nor SS_ICON");
    }

    void id(Control& control) { control.id = number(control.idName); }

    // A numeric expression, and in `name` the name when it was one alone.
    long number(std::string& name)
    {
        // The cursor's position tells a lone name from an expression. IDOK moves it by one and
        // keeps its name; IDOK + 1 moves it further and gives an empty one, as does a plain 101.
        const std::size_t start = at_.position();
        const std::string first = at_.peek().kind == Token::Kind::Name ? at_.peek().text : "";
        const long value = readNumber(at_, names_);
        name = at_.position() == start + 1 ? first : "";
        return value;
    }

    TokenCursor at_;
    const ResourceNames& names_;
};

} // namespace

std::vector<Dialog> readDialogs(std::string_view script, const ResourceNames& names)
{
    // Kept in a local for the whole read, since the Reader is handed a span and not the vector
    // itself.
    const std::vector<Token> tokens = tokenizeRc(script);
    return Reader(tokens, names).dialogs();
}

} // namespace zarvok::webgen
