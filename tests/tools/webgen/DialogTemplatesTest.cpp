/*
 * Tests the path from a resource script to the web page's dialog data: ResourceNames reads a
 * header's #define lines, readDialogs uses those names to turn the script's templates into Dialog
 * and Control records, and dialogsScript writes the records out as a JavaScript variable. A
 * made-up script covers the statement forms, and a table of broken ones the error reports; the
 * game's own script is then read whole and checked at chosen places. The tests on the game's files
 * open them by relative path, so the working directory must be the one that holds resources/.
 */
#include "tools/webgen/DialogTemplates.h"
#include "tools/webgen/DialogsScript.h"
#include "tools/webgen/InputError.h"
#include "tools/webgen/WholeFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace zarvok::webgen {

// GoogleTest finds this printer through argument-dependent lookup, so it has to stand in the
// namespace of Control and outside the unnamed one below. Without it a failed comparison would
// print a Control as raw bytes.
void PrintTo(const Control& control, std::ostream* out)
{
    *out << control.kind << " " << control.className << " \"" << control.text << "\" "
         << (control.image ? control.image->kind + "=" + std::to_string(control.image->id) + " " : "")
         << control.id << "/" << control.idName << " " << control.x << "," << control.y << "," << control.width
         << "," << control.height << " [";
    for (const auto& flag : control.style)
        *out << flag << ";";
    *out << "] [";
    for (const auto& flag : control.exStyle)
        *out << flag << ";";
    *out << "]";
}

namespace {

// Built once, on the first call, and shared by the tests. IDC_NEXT works out to 301 and
// IDB_PICTURE to 16. IDOK and IDCANCEL are left out on purpose of the header text, yet the fixture
// uses them: they must resolve to 1 and 2 without a #define.
const ResourceNames& fixtureNames()
{
    static const ResourceNames names = ResourceNames::fromHeader("/* ids */\n"
                                                                 "#pragma once\n"
                                                                 "#define IDD_TINY 120\n"
                                                                 "#define IDC_FIRST 300\n"
                                                                 "#define IDC_NEXT (IDC_FIRST + 1)\n"
                                                                 "#define IDI_FACE 7\n"
                                                                 "#define IDB_PICTURE 0x10\n");
    return names;
}

// Every statement form the game's script uses, and a few it may come to.
constexpr std::string_view fixture = R"(#include <windows.h>
#include "resource.h"

LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US
IDI_FACE ICON "face.ico"
(IDI_FACE + 1) ICON "other.ico"
// a comment
IDD_TINY DIALOGEX 0, 0, 200, 100
STYLE DS_MODALFRAME | WS_POPUP | NOT WS_VISIBLE
CAPTION "Caf)" "\xE9" R"( ""Zarvok"""
FONT 8, "MS Sans Serif", 0, 0, 0x1
BEGIN
    GROUPBOX "Say ""hi""", -1, 1, 2, 3, 4
    CONTROL "", IDC_NEXT, "SysListView32", LVS_REPORT | WS_TABSTOP, 5, 6, 7, 8, WS_EX_CLIENTEDGE
    CONTROL IDB_PICTURE, -1, "Static", SS_BITMAP, 9, 10, 11, 12
    ICON IDI_FACE, IDC_FIRST, 13, 14, 15, 16
    ICON "", 17, 18, 19
    LTEXT "&Left", IDC_FIRST, 20, 21, 22, 23, SS_NOTIFY | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE
    RTEXT "Right", -1, 24, 25, 26, 27
    CTEXT "Centre", -1, 28, 29, 30, 31
    EDITTEXT IDCANCEL, 32, 33, 34, 35, ES_AUTOHSCROLL | ES_NUMBER
    LISTBOX 36, 37, 38, 39, 40
    COMBOBOX 41, 42, 43, 44, 45, CBS_DROPDOWNLIST
    PUSHBUTTON "&Buy >>", IDOK, 46, 47, 48, 49, WS_DISABLED
    DEFPUSHBUTTON "OK", IDOK, 50, 51, 52, 53
    AUTOCHECKBOX "Sou&nd", 54, 55, 56, 57, 58
    AUTORADIOBUTTON "One", 59, 60, 61, 62, 63, WS_GROUP | WS_TABSTOP
END

200 DIALOG 0, 0, 50, 60
BEGIN
    /* a template
       with neither caption nor font */
    LTEXT "Tab\there", (IDC_FIRST + 2), 1, 2, 3, 4
END
)";

TEST(DialogTemplates, ReadsEveryStatementFormIntoItsRecord)
{
    const std::vector<Dialog> dialogs = readDialogs(fixture, fixtureNames());
    ASSERT_EQ(dialogs.size(), 2u);

    const Dialog& tiny = dialogs[0];
    EXPECT_EQ(tiny.id, 120);
    EXPECT_EQ(tiny.name, "IDD_TINY");
    // The script holds the accented letter as the single byte E9, set between two raw strings
    // because a raw string takes no escapes. The reader has to turn it into UTF-8 and each doubled
    // quote into one.
    EXPECT_EQ(tiny.caption, "Caf\u00e9 \"Zarvok\"");
    EXPECT_EQ(tiny.width, 200);
    EXPECT_EQ(tiny.height, 100);
    // The three values after the face name in the FONT statement are read over and not kept.
    EXPECT_EQ(tiny.font, (Font{8, "MS Sans Serif"}));
    // Flags stay as text in the order written, and NOT stays joined to the flag it negates.
    EXPECT_EQ(tiny.style, (std::vector<std::string>{"DS_MODALFRAME", "WS_POPUP", "NOT WS_VISIBLE"}));
    // In each record the image follows the text, and the id comes before its name. The name is
    // empty when the script gives a bare number, as with 54 for the check box. A CONTROL whose
    // style has SS_BITMAP holds its first operand as an image, IDB_PICTURE becoming bitmap 16, and
    // leaves the text empty. An ICON may leave out its size, which then reads as 0 by 0, and one
    // with empty quotes has no image.
    const std::vector<Control> controls = {
        {"GROUPBOX", "Button", "Say \"hi\"", {}, -1, "", 1, 2, 3, 4, {}, {}},
        {"CONTROL", "SysListView32", "", {}, 301, "IDC_NEXT", 5, 6, 7, 8, {"LVS_REPORT", "WS_TABSTOP"},
         {"WS_EX_CLIENTEDGE"}},
        {"CONTROL", "Static", "", Image{"bitmap", 16}, -1, "", 9, 10, 11, 12, {"SS_BITMAP"}, {}},
        {"ICON", "Static", "", Image{"icon", 7}, 300, "IDC_FIRST", 13, 14, 15, 16, {}, {}},
        {"ICON", "Static", "", {}, 17, "", 18, 19, 0, 0, {}, {}},
        {"LTEXT", "Static", "&Left", {}, 300, "IDC_FIRST", 20, 21, 22, 23, {"SS_NOTIFY", "WS_CLIPSIBLINGS"},
         {"WS_EX_CLIENTEDGE"}},
        {"RTEXT", "Static", "Right", {}, -1, "", 24, 25, 26, 27, {}, {}},
        {"CTEXT", "Static", "Centre", {}, -1, "", 28, 29, 30, 31, {}, {}},
        {"EDITTEXT", "Edit", "", {}, 2, "IDCANCEL", 32, 33, 34, 35, {"ES_AUTOHSCROLL", "ES_NUMBER"}, {}},
        {"LISTBOX", "ListBox", "", {}, 36, "", 37, 38, 39, 40, {}, {}},
        {"COMBOBOX", "ComboBox", "", {}, 41, "", 42, 43, 44, 45, {"CBS_DROPDOWNLIST"}, {}},
        {"PUSHBUTTON", "Button", "&Buy >>", {}, 1, "IDOK", 46, 47, 48, 49, {"WS_DISABLED"}, {}},
        {"DEFPUSHBUTTON", "Button", "OK", {}, 1, "IDOK", 50, 51, 52, 53, {}, {}},
        {"AUTOCHECKBOX", "Button", "Sou&nd", {}, 54, "", 55, 56, 57, 58, {}, {}},
        {"AUTORADIOBUTTON", "Button", "One", {}, 59, "", 60, 61, 62, 63, {"WS_GROUP", "WS_TABSTOP"}, {}},
    };
    // Stops here on a different count, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(tiny.controls.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(tiny.controls[i], controls[i]) << "control " << i;

    // A template headed by a number has no name, and a missing CAPTION and FONT read as an empty
    // string and nullopt. The control's id is a sum, 300 + 2, so it gets the value 302 but no
    // name. The fixture is a raw string, so the reader itself turns the backslash and t into a
    // tab.
    const Dialog& bare = dialogs[1];
    EXPECT_EQ(bare.id, 200);
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.caption, "");
    EXPECT_EQ(bare.font, std::nullopt);
    ASSERT_EQ(bare.controls.size(), 1u);
    EXPECT_EQ(bare.controls[0], (Control{"LTEXT", "Static", "Tab\there", {}, 302, "", 1, 2, 3, 4, {}, {}}));
}

TEST(DialogTemplates, NamesTheLineItCannotRead)
{
    struct Case {
        std::string_view script;
        // Counted from 1.
        int line;
        std::string_view message;
    };
    const Case cases[] = {
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\n    SPINNER \"x\", 1, 2, 3, 4, 5\nEND\n", 3,
         "cannot read the statement 'SPINNER'"},
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\n    LTEXT \"x\", 1, 2, 3, 4\nEND\n", 3,
         "expected ',' before the height, found 'END'"},
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\n    PUSHBUTTON \"x\", IDC_NOWHERE, 1, 2, 3, 4\nEND\n", 3,
         "IDC_NOWHERE"},
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\n    LTEXT \"x, 1, 2, 3, 4\nEND\n", 3, "not closed"},
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\n    LTEXT 7, 1, 2, 3, 4, 5\nEND\n", 3, "text in quotes"},
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\n    CONTROL IDI_FACE, 1, \"Static\", SS_LEFT, 2, 3, 4, 5\nEND\n", 3,
         "neither SS_BITMAP nor SS_ICON"},
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nSTYLES WS_POPUP\nBEGIN\nEND\n", 2, "'STYLES'"},
        {"\n\nIDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\n    LTEXT \"x\", 1, 2, 3, 4, 5\n", 3, "has no END"},
        {"IDD_TINY DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n120 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", 4,
         "a second template with the id 120"},
        {"#include \"resource.h\"\n#ifdef APSTUDIO_INVOKED\n", 2, "#ifdef"},
        {"IDR_MENU MENUITEM 5\n", 1, "cannot read this resource statement"},
    };
    for (const Case& c : cases) {
        try {
            readDialogs(c.script, fixtureNames());
            // Reached when nothing was thrown. It does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "read without a fault: " << c.script;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line, c.line) << c.script;
            EXPECT_NE(std::string_view(error.what()).find(c.message), std::string_view::npos)
                << error.what() << "\nin " << c.script;
        }
    }
}

// A header may define things that are no number; fromHeader takes them without complaint and
// find() throws when such a name is asked for. An unknown name gives nullopt instead, so callers
// can tell the two apart.
TEST(DialogTemplates, HeaderValuesThatAreNoNumberAreRefusedWhenUsed)
{
    const ResourceNames names = ResourceNames::fromHeader("#define IDC_A 4\n#define IDC_B IDC_A\n"
                                                          "#define IDC_C (IDC_B + 2)\n#define IDC_TEXT \"x\"\n"
                                                          "#define IDC_LOOP IDC_LOOP\n");
    // Worked out through the chain: IDC_B is IDC_A, which is 4, and 4 + 2 is 6.
    EXPECT_EQ(names.find("IDC_C"), 6);
    EXPECT_EQ(names.find("IDCANCEL"), 2);
    EXPECT_EQ(names.find("IDC_NONE"), std::nullopt);
    EXPECT_THROW(names.find("IDC_TEXT"), std::runtime_error);
    // A name defined as itself must end in an exception rather than in endless lookup.
    EXPECT_THROW(names.find("IDC_LOOP"), std::runtime_error);
}

// Returns the first control with that name as a reference into `dialog`, which must outlive it. A
// missing name throws, so the test fails with the name in its message.
const Control& control(const Dialog& dialog, std::string_view idName)
{
    const auto found = std::ranges::find(dialog.controls, idName, &Control::idName);
    if (found == dialog.controls.end())
        throw std::runtime_error("no control " + std::string(idName));
    return *found;
}

TEST(DialogTemplates, ReadsTheGamesScriptWhole)
{
    const ResourceNames names = ResourceNames::fromHeader(readWholeFile("resources/resource.h"));
    const std::vector<Dialog> dialogs = readDialogs(readWholeFile("resources/zarvok.rc"), names);
    ASSERT_EQ(dialogs.size(), 14u);
    // The id must be one of those just read, as the result of the search is used directly.
    const auto dialog = [&](long id) -> const Dialog& { return *std::ranges::find(dialogs, id, &Dialog::id); };

    const Dialog& main = dialog(101);
    EXPECT_EQ(main.name, "IDD_MAIN");
    EXPECT_EQ(main.caption, "Zarvok");
    EXPECT_EQ(main.width, 404);
    EXPECT_EQ(main.height, 295);
    EXPECT_EQ(main.controls.size(), 39u);
    EXPECT_EQ(main.controls.front(), (Control{"GROUPBOX", "Button", "Information", {}, -1, "", 4, 4, 396, 80, {}, {}}));
    EXPECT_EQ(control(main, "IDC_MARKET_LIST"),
              (Control{"CONTROL", "SysListView32", "", {}, 10, "IDC_MARKET_LIST", 8, 100, 156, 188,
                       {"LVS_REPORT", "LVS_SINGLESEL", "LVS_SHOWSELALWAYS", "LVS_NOSORTHEADER", "WS_TABSTOP"},
                       {"WS_EX_CLIENTEDGE"}}));
    EXPECT_EQ(control(main, "IDC_BUY"),
              (Control{"PUSHBUTTON", "Button", "&Buy >>", {}, 201, "IDC_BUY", 176, 100, 52, 12, {}, {}}));
    EXPECT_EQ(control(main, "IDC_SOUND"),
              (Control{"AUTOCHECKBOX", "Button", "Sou&nd", {}, 220, "IDC_SOUND", 184, 216, 37, 10, {}, {}}));
    EXPECT_EQ(control(main, "IDC_HEALTH_PANEL").style, (std::vector<std::string>{"SS_NOTIFY", "WS_CLIPSIBLINGS"}));
    EXPECT_EQ(main.controls.back().idName, "IDC_DOCS");

    const Dialog& fight = dialog(108);
    EXPECT_EQ(fight.name, "IDD_FIGHT");
    EXPECT_EQ(fight.caption, "");
    EXPECT_EQ(fight.width, 260);
    EXPECT_EQ(fight.height, 241);
    EXPECT_EQ(fight.controls.size(), 16u);
    EXPECT_EQ(fight.controls[3], (Control{"RTEXT", "Static", "# Left:", {}, -1, "", 132, 16, 24, 8, {}, {}}));
    EXPECT_EQ(control(fight, "IDC_FIGHT_HEALTH"), (Control{"CONTROL", "msctls_progress32", "", {}, 108,
                                                           "IDC_FIGHT_HEALTH", 8, 113, 244, 12, {"PBS_SMOOTH"}, {}}));
    EXPECT_EQ(fight.controls.back(),
              (Control{"PUSHBUTTON", "Button", "Close", {}, 1, "IDOK", 208, 220, 48, 16, {"WS_DISABLED"}, {}}));

    EXPECT_EQ(dialog(109).controls.front(),
              (Control{"ICON", "Static", "", Image{"icon", 3}, -1, "", 24, 24, 21, 20, {}, {}}));
    EXPECT_EQ(dialog(112).controls[1].image, (Image{"bitmap", 102}));
}

TEST(DialogsScript, WritesOneRecordPerTemplateInTheOrderOfTheIds)
{
    // Given first although its id is higher, so that the expected text shows the sorting. The
    // order is by number: 7 comes before 120, whereas as text "120" would come first.
    Dialog later{120, "IDD_LATER", "Caf\u00e9", 200, 100, Font{8, "MS Sans Serif"}, {"WS_POPUP"}, {}, {}};
    later.controls = {
        {"ICON", "Static", "", Image{"icon", 3}, -1, "", 1, 2, 3, 4, {}, {}},
        {"LTEXT", "Static", "Say \"hi\"\\", {}, 300, "IDC_SAY", 5, 6, 7, 8, {"NOT WS_VISIBLE"}, {"WS_EX_CLIENTEDGE"}},
    };
    // Has neither name nor font: the name key is left out of the output, while the font is written
    // as null.
    const Dialog earlier{7, "", "", 10, 20, std::nullopt, {}, {}, {}};
    const std::vector<Dialog> dialogs = {later, earlier};
    // A control's image becomes a key named after its kind, here icon with the value 3, and an
    // empty idName is left out. Quotes and backslashes are escaped, but the accented letter stays
    // as it is. A template without controls stays on one line; otherwise each control gets a line
    // of its own.
    EXPECT_EQ(dialogsScript(dialogs),
              "var zarvokDialogs = {\n"
              "\"7\": {\"id\":7,\"caption\":\"\",\"width\":10,\"height\":20,\"font\":null,\"style\":[],"
              "\"exStyle\":[],\"controls\":[]},\n"
              "\"120\": {\"id\":120,\"name\":\"IDD_LATER\",\"caption\":\"Caf\u00e9\",\"width\":200,\"height\":100,"
              "\"font\":{\"size\":8,\"face\":\"MS Sans Serif\"},\"style\":[\"WS_POPUP\"],\"exStyle\":[],"
              "\"controls\":[\n"
              "  {\"kind\":\"ICON\",\"className\":\"Static\",\"text\":\"\",\"icon\":3,\"id\":-1,\"x\":1,\"y\":2,"
              "\"width\":3,\"height\":4,\"style\":[],\"exStyle\":[]},\n"
              "  {\"kind\":\"LTEXT\",\"className\":\"Static\",\"text\":\"Say \\\"hi\\\"\\\\\",\"id\":300,"
              "\"idName\":\"IDC_SAY\",\"x\":5,\"y\":6,\"width\":7,\"height\":8,\"style\":[\"NOT WS_VISIBLE\"],"
              "\"exStyle\":[\"WS_EX_CLIENTEDGE\"]}]}\n"
              "};\n");
}

TEST(DialogsScript, EveryListViewOfTheGameCarriesItsColumnsAndNoOtherControlAny)
{
    const ResourceNames names = ResourceNames::fromHeader(readWholeFile("resources/resource.h"));
    const std::string script = dialogsScript(readDialogs(readWholeFile("resources/zarvok.rc"), names));
    const std::string prefix = "var zarvokDialogs = ";
    ASSERT_EQ(script.rfind(prefix, 0), 0u);
    // Cutting the prefix and the closing semicolon and line feed, two characters, leaves plain
    // JSON to parse.
    const auto dialogs = nlohmann::json::parse(script.substr(prefix.size(), script.size() - prefix.size() - 2));
    int lists = 0;
    for (const auto& [id, dialog] : dialogs.items()) {
        for (const auto& control : dialog["controls"]) {
            // A CONTROL statement has no place for columns, so they are added on the way to the
            // script. The check goes both ways: a list view without columns fails, and so does any
            // other control with them.
            const bool listView = control["className"] == "SysListView32";
            EXPECT_EQ(control.contains("columns"), listView) << id << " " << control.value("idName", "");
            lists += listView;
        }
    }
    // Without this count the loop would also pass if no list view and no columns turned up at all.
    EXPECT_EQ(lists, 7);

    // Gathers the column titles in order. The dialog's id must exist as a key, since operator[] on
    // a const json object adds nothing; a list name that isn't found gives an empty vector, which
    // fails the comparison.
    const auto titles = [&](const char* dialog, const char* list) {
        std::vector<std::string> out;
        for (const auto& control : dialogs[dialog]["controls"])
            if (control.value("idName", "") == list)
                for (const auto& column : control["columns"])
                    out.push_back(column["title"]);
        return out;
    };
    EXPECT_EQ(titles("101", "IDC_MARKET_LIST"), (std::vector<std::string>{"Name", "Qty", "Price"}));
    EXPECT_EQ(titles("113", "IDC_SCORES_LIST"), (std::vector<std::string>{"#", "Score", "Name", "Rank", "Days"}));
    EXPECT_EQ(titles("107", "IDC_MINE_LIST"), (std::vector<std::string>{"Name", "Type", "Qty", "Sell for"}));
}

} // namespace

} // namespace zarvok::webgen
