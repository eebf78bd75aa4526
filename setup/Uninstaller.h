#pragma once

#include <string>
#include <string_view>

namespace zarvok {

class SetupPort;
class SetupView;

// After a confirmation, and once no other copy of the program runs, removes
// everything the installer made; the program file and its folder go through
// a batch that outlives the program. Nothing is removed when that batch
// cannot be written.
void runUninstaller(SetupPort& setup, SetupView& view);

// The batch's text for the program at `program`, written to `batch`, both
// given in the code page of the command interpreter. It retries the deletion
// once a second while the program file is in use; after ten minutes it says in
// a window of its own that the file is still there, and where.
std::string removalBatch(std::string_view program, std::string_view batch);

} // namespace zarvok
