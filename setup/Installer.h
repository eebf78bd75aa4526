#pragma once

namespace zarvok {

class SetupPort;
class SetupView;

enum class AfterInstall { Exit, Play };

// Installs the running file: the folder, the copy, the Start-menu shortcut,
// the uninstall entry and the per-user key, then asks whether to play now.
AfterInstall runInstaller(SetupPort& setup, SetupView& view);

} // namespace zarvok
