#pragma once

#include "tools/webgen/DialogTemplates.h"

#include <span>
#include <string>

namespace zarvok::webgen {

// The classic script `var zarvokDialogs = {"101": {...}, ...};` the page lays its dialogs out from:
// one record per template keyed by its id, in the order of the ids, one control a line.
std::string dialogsScript(std::span<const Dialog> dialogs);

} // namespace zarvok::webgen
