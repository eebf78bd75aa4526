#include "mainwindow/Placement.h"
#include "ports/NumberStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zarvok::test {

namespace {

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
        FakeNumbers missing = store;
        missing.values.erase(name);
        EXPECT_EQ(loadDocumentPlacement(missing), std::nullopt) << name;
    }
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
    EXPECT_EQ(ontoArea({-500, 50, 600, 400}, {-1280, 0, 1280, 1024}), (ScreenRect{-600, 50, 600, 400}));
}

TEST(Placement, TheDocumentationLayoutFollowsTheClientSize)
{
    // A Close button of 78 x 26 pixels in client areas of several sizes.
    const std::pair<std::pair<int, int>, DocumentLayout> cases[] = {
        {{504, 353}, {{422, 323, 78, 26}, {4, 4, 496, 315}}},
        {{900, 700}, {{818, 670, 78, 26}, {4, 4, 892, 662}}},
    };
    for (const auto& [client, layout] : cases)
        EXPECT_EQ(layoutDocument(client.first, client.second, 78, 26), layout) << client.first;
}

} // namespace zarvok::test
