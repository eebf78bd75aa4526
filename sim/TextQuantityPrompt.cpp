#include "sim/Runner.h"

#include "resource.h"
#include "sim/QuietViews.h"
#include "trading/QuantityPrompt.h"

namespace zarvok::sim {

namespace {

// The prompt's caption, message and question, printed as it opens.
class PromptText : public QuietPrompt {
public:
    explicit PromptText(Transcript& out) : out_(out) {}
    void setCaption(std::string_view caption) override { dialogOpened(out_, IDD_PROMPT, caption); }
    void setMessage(std::string_view message) override { out_.line("message ", message); }
    void setQuestion(std::string_view question) override { out_.line("question ", question); }

private:
    Transcript& out_;
};

} // namespace

bool Runner::runQuantityPrompt(QuantityPromptPresenter& prompt)
{
    PromptText view(out_);
    prompt.open(view);
    out_.line("max " + std::to_string(prompt.prompt().maximum));
    while (const auto command = nextFor(Window::Prompt)) {
        if (command->word == "cancel")
            break;
        if (command->text) {
            if (!isAcceptableQuantity(parseInt32(*command->text), prompt.prompt().maximum)) {
                refuse("OK would be disabled for that text");
                continue;
            }
            prompt.textChanged(*command->text);
        } else if (!prompt.okEnabled()) {
            refuse("OK is disabled");
            continue;
        }
        end(IDD_PROMPT, 1);
        return true;
    }
    end(IDD_PROMPT, 2);
    return false;
}

} // namespace zarvok::sim
