#include "trading/QuantityPrompt.h"

#include "ports/DialogPort.h"
#include "rules/Game.h"

#include <limits>

namespace zarvok {

std::int32_t parseQuantity(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit + 1;
    }
    if (negative)
        return static_cast<std::int32_t>(value > limit ? -limit - 1 : -value);
    return static_cast<std::int32_t>(value > limit ? limit : value);
}

bool isAcceptableQuantity(std::int32_t value, std::int32_t maximum)
{
    return value > 0 && value <= maximum;
}

const std::string& QuantityPromptPresenter::question() const
{
    static const std::string fallback{defaultQuestion};
    return prompt_.question.empty() ? fallback : prompt_.question;
}

void QuantityPromptPresenter::open(QuantityPromptView& view)
{
    view_ = &view;
    view.setCaption(prompt_.caption);
    view.setMessage(prompt_.message);
    view.setQuestion(question());
    const std::string text = std::to_string(prompt_.maximum);
    view.setNumberText(text);
    textChanged(text);
}

void QuantityPromptPresenter::textChanged(std::string_view text)
{
    text_ = text;
    if (view_)
        view_->enableOk(okEnabled());
}

std::optional<std::int32_t> askQuantity(Game& game, QuantityPrompt prompt)
{
    QuantityPromptPresenter presenter(std::move(prompt));
    if (!game.ports.dialogs.runQuantityPrompt(presenter))
        return std::nullopt;
    return presenter.accept();
}

} // namespace zarvok
