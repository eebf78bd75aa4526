/*
 * Checks where windows are placed: loading and saving positions through a number store, moving or
 * shrinking rectangles to fit a screen area, and laying out the documentation window. The store is
 * a map that can be marked closed, so both states are covered without real storage. The geometry
 * tests use no store: they compare rectangles, given as left, top, width and height, with expected
 * results, several of them one pixel either side of a limit.
 */
#include "mainwindow/Placement.h"
#include "ports/NumberStore.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

namespace zarvok::test {

namespace {

// While closed, it reads every name as missing and drops writes without an error, whatever the map
// holds.
struct FakeNumbers : NumberStore {
    bool isOpen() const override { return open; }
    std::optional<std::int32_t> readNumber(std::string_view name) const override
    {
        const auto found = values.find(std::string(name));
        if (!open || found == values.end())
            return std::nullopt;
        return found->second;
    }
    void writeNumber(std::string_view name, std::int32_t value) override
    {
        if (open)
            values[std::string(name)] = value;
    }

    bool open = true;
    std::map<std::string, std::int32_t> values;
};

} // namespace

TEST(MainPlacement, RestoresWhatIsStoredAndTicksSoundWhenItIsMissing)
{
    struct Case {
        bool open;
        std::map<std::string, std::int32_t> values;
        MainPlacement expected;
    };
    // A position needs both xpos and ypos, and either may be negative. Sound has two defaults:
    // true when an open store lacks the value, but false when the store is closed, even with a 1
    // in the map.
    const Case cases[] = {
        {false, {{"xpos", 10}, {"ypos", 20}, {"sound", 1}}, {std::nullopt, false}},
        {true, {}, {std::nullopt, true}},
        {true, {{"xpos", 10}, {"ypos", -20}, {"sound", 0}}, {ScreenPoint{10, -20}, false}},
        {true, {{"xpos", 10}, {"sound", 1}}, {std::nullopt, true}},
        {true, {{"ypos", 10}}, {std::nullopt, true}},
    };
    for (const Case& c : cases) {
        FakeNumbers store;
        store.open = c.open;
        store.values = c.values;
        EXPECT_EQ(loadMainPlacement(store), c.expected) << c.open << ' ' << c.values.size();
    }
}

TEST(MainPlacement, SavedValuesComeBack)
{
    FakeNumbers store;
    saveMainPlacement(store, {-300, 40}, false);
    EXPECT_EQ(store.values, (std::map<std::string, std::int32_t>{{"xpos", -300}, {"ypos", 40}, {"sound", 0}}));
    EXPECT_EQ(loadMainPlacement(store), (MainPlacement{ScreenPoint{-300, 40}, false}));

    FakeNumbers closed;
    closed.open = false;
    saveMainPlacement(closed, {1, 2}, true);
    EXPECT_TRUE(closed.values.empty());
}

TEST(DocumentPlacement, NeedsAllFourValuesAndARealSize)
{
    FakeNumbers store;
    saveDocumentPlacement(store, {12, 34, 500, 400});
    EXPECT_EQ(loadDocumentPlacement(store), (ScreenRect{12, 34, 500, 400}));
    for (const char* name : {"docxpos", "docypos", "docwidth", "docheight"}) {
        // Each round removes one value from a fresh copy of the complete store, so a single
        // missing value is enough to lose the rectangle.
        FakeNumbers missing = store;
        missing.values.erase(name);
        EXPECT_EQ(loadDocumentPlacement(missing), std::nullopt) << name;
    }
    // One bad side is enough: 0 x 400 and 500 x -1 are both refused.
    for (const auto& [width, height] : {std::pair{0, 400}, std::pair{500, -1}}) {
        FakeNumbers empty = store;
        empty.values["docwidth"] = width;
        empty.values["docheight"] = height;
        EXPECT_EQ(loadDocumentPlacement(empty), std::nullopt) << width << 'x' << height;
    }
}

TEST(Placement, AWindowOffTheScreenComesBackOntoIt)
{
    const ScreenRect screen{0, 0, 1280, 1024};
    // A window past the right or bottom edge is moved back until it fits: 1280 - 600 = 680 and
    // 1024 - 400 = 624. One larger than the screen is shrunk to it. The row with a top of
    // 2147483647 has a bottom edge that does not fit in 32 bits, so the sum needs a wider type or
    // another form.
    const std::pair<ScreenRect, ScreenRect> cases[] = {
        {{100, 100, 600, 400}, {100, 100, 600, 400}},
        {{5000, 3000, 600, 400}, {680, 624, 600, 400}},
        {{-900, -700, 600, 400}, {0, 0, 600, 400}},
        {{1280, 0, 600, 400}, {680, 0, 600, 400}},
        {{-2147483647, 2147483647, 600, 400}, {0, 624, 600, 400}},
        {{100, 100, 3000, 2000}, {0, 0, 1280, 1024}},
    };
    for (const auto& [window, placed] : cases)
        EXPECT_EQ(ontoArea(window, screen), placed) << window.left << ',' << window.top;
    // This area lies to the left of the main screen and ends at 0, so the window's left edge
    // becomes 0 - 600 = -600.
    EXPECT_EQ(ontoArea({-500, 50, 600, 400}, {-1280, 0, 1280, 1024}), (ScreenRect{-600, 50, 600, 400}));
}

TEST(Placement, AWindowWhoseTitleBarCannotBeGrabbedComesIntoTheNearestWorkArea)
{
    // Title bars 18 pixels high, 4 below the window's top: at least 40 of their
    // columns and 9 of their rows must lie in one work area.
    const TitleBar title{4, 18};
    const ScreenRect left{0, 0, 1280, 1024};
    const ScreenRect right{1280, 0, 1024, 768};
    const std::vector<ScreenRect> one{left};
    const std::vector<ScreenRect> two{left, right};
    struct Case {
        ScreenRect window;
        // A reference and not a copy, so the vectors one and two must outlive the table.
        const std::vector<ScreenRect>& areas;
        ScreenRect placed;
    };
    // The rows are counted from the title bar, not from the window's top. At top -14 the bar
    // covers -10 to 8, which leaves 8 rows showing, so the window moves. At top 1011 the bar
    // starts at 1015 and has 9 rows above 1024, so the window stays.
    const Case cases[] = {
        {{100, 100, 600, 400}, one, {100, 100, 600, 400}},
        // Only the lower right corner shows, 22 x 14 pixels.
        {{-590, -490, 612, 504}, one, {0, 0, 612, 504}},
        // 100 columns of the title bar show, then 40, then 39.
        {{-500, 50, 600, 400}, one, {-500, 50, 600, 400}},
        {{-560, 50, 600, 400}, one, {-560, 50, 600, 400}},
        {{-561, 50, 600, 400}, one, {0, 50, 600, 400}},
        {{1240, 50, 600, 400}, one, {1240, 50, 600, 400}},
        {{1241, 50, 600, 400}, one, {680, 50, 600, 400}},
        // 10 rows of the title bar below the top edge, then 8; 9 above the
        // bottom edge, then 8.
        {{100, -12, 600, 400}, one, {100, -12, 600, 400}},
        {{100, -14, 600, 400}, one, {100, 0, 600, 400}},
        {{100, 1011, 600, 400}, one, {100, 1011, 600, 400}},
        {{100, 1012, 600, 400}, one, {100, 624, 600, 400}},
        // Across two monitors: 80 columns on the left one; then 30 on the left
        // one and none on the right one, whose work area ends higher.
        {{1200, 700, 600, 400}, two, {1200, 700, 600, 400}},
        {{1250, 900, 600, 400}, two, {680, 624, 600, 400}},
        {{2147483647, 2147483647, 600, 400}, one, {680, 624, 600, 400}},
    };
    // The last argument is the area the window moves into when no work area shows enough of its
    // title bar.
    for (const Case& c : cases)
        EXPECT_EQ(reachable(c.window, title, c.areas, left), c.placed) << c.window.left << ',' << c.window.top;
}

TEST(Placement, ASizeIsCappedToTheWorkArea)
{
    const ScreenRect area{0, 0, 1280, 1024};
    // Only the size is limited, each side on its own; the position is kept even when it lies
    // outside the area.
    EXPECT_EQ(cappedTo({-5000, -5000, 100000, 100000}, area), (ScreenRect{-5000, -5000, 1280, 1024}));
    EXPECT_EQ(cappedTo({30, 40, 500, 2000}, area), (ScreenRect{30, 40, 500, 1024}));
    EXPECT_EQ(cappedTo({30, 40, 500, 400}, area), (ScreenRect{30, 40, 500, 400}));
}

TEST(Placement, TheDocumentationLayoutFollowsTheClientSize)
{
    // A Close button of 78 x 26 pixels in client areas of several sizes.
    const std::pair<std::pair<int, int>, DocumentLayout> cases[] = {
        {{504, 353}, {{422, 323, 78, 26}, {4, 4, 496, 315}}},
        {{900, 700}, {{818, 670, 78, 26}, {4, 4, 892, 662}}},
    };
    // A margin of 4 surrounds both parts. For 504 x 353 the button goes to 504 - 78 - 4 = 422 and
    // 353 - 26 - 4 = 323. The text above it is 504 - 8 = 496 wide and 323 - 8 = 315 high.
    for (const auto& [client, layout] : cases)
        EXPECT_EQ(layoutDocument(client.first, client.second, 78, 26), layout) << client.first;
}

} // namespace zarvok::test
