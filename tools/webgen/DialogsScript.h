#pragma once

#include "tools/webgen/DialogTemplates.h"
#include "tools/webgen/ResourceNames.h"

#include <span>
#include <string>

namespace zarvok::webgen {

// The classic script `var zarvokDialogs = {"101": {...}, ...};` the page lays its dialogs out from:
// one record per template keyed by its id, in the order of the ids, one control a line; a list view's
// record carries its columns.
std::string dialogsScript(std::span<const Dialog> dialogs);

// The classic script `var zarvokIds = {"IDC_BUY": 201, ...};`: every number resource.h names, so
// that the page calls controls, documents and sounds by the names the C++ uses.
std::string idsScript(const ResourceNames& names);

} // namespace zarvok::webgen
