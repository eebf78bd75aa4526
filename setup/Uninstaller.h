#pragma once

#include <string>
#include <string_view>

namespace zarvok {

class SetupPort;
class SetupView;

// After a confirmation, removes everything the installer made; the program
// file and its folder go once the program has ended.
void runUninstaller(SetupPort& setup, SetupView& view);

// Writes the batch file that deletes the program once it has ended, its
// folder and itself, and starts it.
void scheduleSelfDeletion(SetupPort& setup);

// The batch's text for the program at `program`, written to `batch`. It
// retries the deletion for about a minute while the program still runs.
std::string removalBatch(std::string_view program, std::string_view batch);

} // namespace zarvok
