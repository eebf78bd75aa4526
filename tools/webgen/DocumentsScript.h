#pragma once

#include "tools/webgen/RtfDocument.h"

#include <span>
#include <string>
#include <utility>

namespace zarvok::webgen {

// The classic script holding two globals for the page, each keyed by the documents' resource ids
// in the order given: `var zarvokDocuments = {"101": "<p>...", ...};` and
// `var zarvokDocumentColours = {"101": ["", "#800000"], ...};` (colour N is class cN).
std::string documentsScript(std::span<const std::pair<std::string, RtfDocument>> documents);

} // namespace zarvok::webgen
