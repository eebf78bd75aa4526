#pragma once

#include "win/DialogScript.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace zarvok::test {

// One control of a dialog template, as its table gives it.
struct TemplateItem {
    int id;
    const char* windowClass;
    const char* text; // none: not compared
    RECT units;       // left, top, width, height in dialog units
};

// `dialog` against its template: the caption, the client size and every child
// in creation order with its id, class, text and place, in dialog units
// turned into pixels by the dialog's own font.
inline void expectTemplate(HWND dialog, const char* caption, SIZE units, const std::vector<TemplateItem>& items)
{
    EXPECT_EQ(windowText(dialog), caption);
    RECT size{0, 0, units.cx, units.cy};
    MapDialogRect(dialog, &size);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, size.right) << caption;
    EXPECT_EQ(client.bottom, size.bottom) << caption;
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const TemplateItem& item : items) {
        ASSERT_NE(child, nullptr) << caption << ": no control " << item.id;
        const std::string what = std::string(caption) + ", control " + std::to_string(item.id) +
                                 (item.text ? std::string(" \"") + item.text + "\"" : std::string());
        EXPECT_EQ(GetDlgCtrlID(child), item.id) << what;
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        EXPECT_EQ(lstrcmpiA(name, item.windowClass), 0) << what << ": " << name;
        if (item.text)
            EXPECT_EQ(windowText(child), item.text) << what;
        // The dialog manager turns a position and a size into pixels each on
        // its own.
        RECT expected = item.units;
        MapDialogRect(dialog, &expected);
        expected.right += expected.left;
        expected.bottom += expected.top;
        RECT placed{};
        GetWindowRect(child, &placed);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_TRUE(EqualRect(&placed, &expected))
            << what << ": at " << placed.left << ',' << placed.top << ' ' << placed.right - placed.left << 'x'
            << placed.bottom - placed.top << ", template " << expected.left << ',' << expected.top << ' '
            << expected.right - expected.left << 'x' << expected.bottom - expected.top;
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << caption << ": more controls than the template";
}

} // namespace zarvok::test
