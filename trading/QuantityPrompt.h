#pragma once

#include "rules/Format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok {

class Game;

// One how-many question. An empty question leaves the template's own.
struct QuantityPrompt {
    std::string caption;
    std::string message;
    std::string question;
    std::int32_t maximum = 0;
};

inline constexpr std::string_view defaultQuestion = "How many do you wish to buy?";

bool isAcceptableQuantity(std::int32_t value, std::int32_t maximum);

class QuantityPromptView {
public:
    virtual ~QuantityPromptView() = default;
    virtual void setCaption(std::string_view caption) = 0;
    virtual void setMessage(std::string_view message) = 0;
    virtual void setQuestion(std::string_view question) = 0;
    // Fills the number box with its whole text selected.
    virtual void setNumberText(std::string_view text) = 0;
    virtual void enableOk(bool enabled) = 0;
};

// The logic of the quantity prompt dialog (template 102).
class QuantityPromptPresenter {
public:
    explicit QuantityPromptPresenter(QuantityPrompt prompt) : prompt_(std::move(prompt)) {}

    const QuantityPrompt& prompt() const { return prompt_; }
    const std::string& question() const;

    void open(QuantityPromptView& view);
    // Every change of the number box's text.
    void textChanged(std::string_view text);
    bool okEnabled() const { return isAcceptableQuantity(parseInt32(text_), prompt_.maximum); }
    // OK: the accepted quantity.
    std::int32_t accept() const { return parseInt32(text_); }

private:
    QuantityPrompt prompt_;
    std::string text_;
    QuantityPromptView* view_ = nullptr;
};

// Runs the prompt over whatever dialog is open; the quantity when accepted.
std::optional<std::int32_t> askQuantity(Game& game, QuantityPrompt prompt);

} // namespace zarvok
