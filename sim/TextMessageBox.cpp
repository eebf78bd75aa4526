/*
 * Prints a message box, shows it to the mirror and takes its answer from the next command.
 */
#include "sim/Runner.h"

#include <array>

namespace zarvok::sim {

BoxAnswer Runner::show(std::string_view text, BoxButtons buttons, BoxIcon icon)
{
    // Indexed by the value of BoxIcon, so the names must keep the enum's order.
    constexpr std::array iconNames{"none", "question", "information"};
    const bool yesNo = buttons == BoxButtons::YesNo;
    out_.line(std::string("box ") + iconNames[static_cast<int>(icon)] + (yesNo ? " yesno " : " ok "), text);
    if (mirror_)
        mirror_->boxShown(text, buttons, icon);
    const auto command = nextFor(yesNo ? Window::YesNoBox : Window::OkBox);
    // An OK box uses up a command too, but ignores what it says.
    if (!yesNo)
        return BoxAnswer::Ok;
    // Running out of commands counts as No.
    return command && command->word == "yes" ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace zarvok::sim
