/*
 * Asks for a quantity. Opening the presenter prints the caption, message and question, and the
 * maximum follows. A command can then cancel, enter a text and accept it, or accept what the
 * presenter already holds; the caller gets true only for the result 1.
 */
#include "sim/Runner.h"

#include "resource.h"
#include "sim/QuietViews.h"
#include "trading/QuantityPrompt.h"

namespace zarvok::sim {

namespace {

// The prompt's caption, message and question, printed as it opens.
class PromptText : public TextView<QuietPrompt> {
public:
    using TextView::TextView;
    // The title comes from the presenter, so the dialog's opening line prints from here and not
    // from runQuantityPrompt.
    void setCaption(std::string_view caption) override { dialogOpened(out_, IDD_PROMPT, caption); }
    void setMessage(std::string_view message) override { out_.line("message ", message); }
    void setQuestion(std::string_view question) override { out_.line("question ", question); }
};

} // namespace

bool Runner::runQuantityPrompt(QuantityPromptPresenter& prompt)
{
    PromptText view(out_);
    opened(IDD_PROMPT);
    Mirrored<QuantityPromptView> shown(view, mirror_ ? &mirror_->prompt() : nullptr);
    prompt.open(shown);
    out_.line("max " + std::to_string(prompt.prompt().maximum));
    if (mirror_)
        mirror_->promptMaximum(prompt.prompt().maximum);
    const auto ended = converse(IDD_PROMPT, Window::Prompt, 2, [&](const Command& command) -> std::optional<int> {
        if (command.word == "cancel")
            return 2;
        if (command.text) {
            // The text is tested against the maximum before the presenter hears of it, so a
            // refused one changes nothing there. One that passes is entered and ends the dialog
            // with 1, without asking okEnabled again.
            if (!isAcceptableQuantity(parseInt32(*command.text), prompt.prompt().maximum)) {
                refuse("OK would be disabled for that text");
                return std::nullopt;
            }
            prompt.textChanged(*command.text);
        } else if (!prompt.okEnabled()) {
            refuse("OK is disabled");
            return std::nullopt;
        }
        return 1;
    });
    return ended == 1;
}

} // namespace zarvok::sim
