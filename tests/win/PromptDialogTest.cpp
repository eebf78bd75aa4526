/*
 * Opens the real quantity prompt, lets a scripted step work its controls, and checks what comes
 * out. A test hands runPrompt the caller's texts and maximum with the step to run; the step
 * receives the dialog's window, looks or types, and ends the dialog itself, which lets the modal
 * call return. runPrompt then turns the outcome into the accepted number or none. The checks
 * inside a step see the live window, those outside it see what the presenter kept.
 */
#include "resource.h"
#include "trading/QuantityPrompt.h"
#include "trading/QuantityPromptDialog.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

#include <optional>

namespace zarvok::test {

namespace {

// Runs the prompt with the script; the accepted quantity, or none.
std::optional<std::int32_t> runPrompt(QuantityPrompt prompt, std::deque<DialogScript::Step> steps)
{
    QuantityPromptPresenter presenter(std::move(prompt));
    // Has to exist before the modal call below, which blocks until a step has ended the dialog.
    DialogScript script(std::move(steps));
    win32::ModalStack stack;
    const bool accepted = win32::runQuantityPromptDialog(stack, presenter);
    // A script that did not get through and a plain cancel would both come back as none; this
    // tells them apart.
    EXPECT_TRUE(script.finished());
    return accepted ? std::optional(presenter.accept()) : std::nullopt;
}

void setNumber(HWND dialog, const char* text)
{
    // Replaces the whole text in one go, so it also gets in what the keyboard cannot type here,
    // such as letters and blanks.
    SetDlgItemTextA(dialog, IDC_PROMPT_NUMBER, text);
}

} // namespace

TEST(PromptDialog, OpensWithTheCallersTextsAndTheMaximumSelected)
{
    const auto look = [](HWND prompt) {
        EXPECT_EQ(windowText(prompt), "Buying Smack");
        EXPECT_EQ(itemText(prompt, IDC_PROMPT_MESSAGE), "You can afford 12 and carry 40.");
        EXPECT_EQ(itemText(prompt, IDC_PROMPT_QUESTION), "How many to buy?");
        EXPECT_EQ(itemText(prompt, IDC_PROMPT_NUMBER), "12");
        // EM_GETSEL packs the start into the low word and the end into the high one: 0 to 2 covers
        // both digits of "12", so the first key typed replaces them.
        EXPECT_EQ(SendDlgItemMessageA(prompt, IDC_PROMPT_NUMBER, EM_GETSEL, 0, 0), MAKELONG(0, 2));
        EXPECT_EQ(GetFocus(), GetDlgItem(prompt, IDC_PROMPT_NUMBER));
        EXPECT_TRUE(isEnabled(prompt, IDOK));
        press(prompt, IDOK);
    };
    EXPECT_EQ(runPrompt({"Buying Smack", "You can afford 12 and carry 40.", "How many to buy?", 12}, {look}), 12);
}

TEST(PromptDialog, WithoutAQuestionTheTemplatesStays)
{
    const auto look = [](HWND prompt) {
        EXPECT_EQ(itemText(prompt, IDC_PROMPT_QUESTION), "How many do you wish to buy?");
        press(prompt, IDCANCEL);
    };
    runPrompt({"Dumping Weed", "Drop it where?", "", 3}, {look});
}

TEST(PromptDialog, OkFollowsEveryChangeOfTheNumber)
{
    // With the maximum 5, " 3x" counts as 3, while 6, 0, no text and a number too big for 32 bits
    // grey the button.
    struct Case {
        const char* text;
        bool ok;
    };
    // The maximum is 5.
    constexpr Case cases[] = {
        {"5", true},   {"6", false},           {"0", false},  {"", false},
        {"005", true}, {"99999999999", false}, {" 3x", true}, {"1", true},
    };
    const auto type = [&](HWND prompt) {
        for (const Case& c : cases) {
            setNumber(prompt, c.text);
            EXPECT_EQ(isEnabled(prompt, IDOK), c.ok) << '"' << c.text << '"';
        }
        // Accepting "005" shows that the result is the number 5, whatever zeros stand before it.
        setNumber(prompt, "005");
        press(prompt, IDOK);
    };
    EXPECT_EQ(runPrompt({"Selling Acid", "Sell how many?", "", 5}, {type}), 5);
}

TEST(PromptDialog, OnlyDigitsCanBeTyped)
{
    const auto type = [](HWND prompt) {
        for (const WORD key : {WORD{'4'}, WORD{'X'}, WORD{VK_OEM_MINUS}, WORD{VK_SPACE}, WORD{'2'}})
            typeKey(prompt, key);
        EXPECT_EQ(itemText(prompt, IDC_PROMPT_NUMBER), "42");
        press(prompt, IDCANCEL);
    };
    runPrompt({"Buying Weed", "", "", 50}, {type});
}

TEST(PromptDialog, EnterAcceptsOnlyWhileOkIsEnabled)
{
    const auto type = [](HWND prompt) {
        setNumber(prompt, "8");
        typeKey(prompt, VK_RETURN);
        // The first Enter must leave the dialog open, or the rest of the step would work on a
        // closed window.
        EXPECT_TRUE(IsWindowVisible(prompt)) << "Enter accepted 8 of 7";
        setNumber(prompt, "7");
        typeKey(prompt, VK_RETURN);
    };
    EXPECT_EQ(runPrompt({"Buying Ludes", "", "", 7}, {type}), 7);
}

TEST(PromptDialog, ANonPositiveMaximumCanOnlyBeCancelled)
{
    const auto tryOk = [](HWND prompt) {
        EXPECT_FALSE(isEnabled(prompt, IDOK));
        // A press on the greyed button must do nothing, just as Enter does.
        press(prompt, IDOK);
        EXPECT_TRUE(IsWindowVisible(prompt));
        press(prompt, IDCANCEL);
    };
    for (const std::int32_t maximum : {0, -250})
        EXPECT_EQ(runPrompt({"Bribe", "You have $0 to bribe them with.", "", maximum}, {tryOk}), std::nullopt)
            << maximum;
}

TEST(PromptDialog, CancelEscapeAndCloseAllCancel)
{
    const std::deque<DialogScript::Step> ways{
        [](HWND prompt) { press(prompt, IDCANCEL); },
        [](HWND prompt) { typeKey(prompt, VK_ESCAPE); },
        [](HWND prompt) { SendMessageA(prompt, WM_CLOSE, 0, 0); },
    };
    for (const auto& way : ways)
        EXPECT_EQ(runPrompt({"Buying Hashish", "", "", 9}, {way}), std::nullopt);
}

} // namespace zarvok::test
