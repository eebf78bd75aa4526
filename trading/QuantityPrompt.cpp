/*
 * Holds the state behind a how-many question: the text last reported from the number box, checked
 * against the prompt's maximum whenever it changes. The same parsed text gives both the OK state
 * and the accepted number.
 */
#include "trading/QuantityPrompt.h"

#include "ports/DialogPort.h"
#include "rules/Format.h"
#include "rules/Game.h"


namespace zarvok {

bool isAcceptableQuantity(std::int32_t value, std::int32_t maximum)
{
    return value > 0 && value <= maximum;
}

const std::string& QuantityPromptPresenter::question() const
{
    // Static because the function returns a reference, which must outlive the call.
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
    // Called directly so that the stored text and the OK button match the initial maximum without
    // relying on a change notice from the view.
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
