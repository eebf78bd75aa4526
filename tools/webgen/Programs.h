#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace zarvok::webgen {

// zarvok-rc-layout RC_FILE RESOURCE_HEADER OUT_JS: writes the dialog templates as a script.
// Returns the exit status: 0, 1 for a fault of the files (named on `err`, no script written), 2 for bad usage.
int runRcLayout(std::span<const std::string_view> arguments, std::ostream& err);

// zarvok-rtf-html OUT_JS ID=FILE.rtf...: writes the documents as HTML in a script; statuses as above.
int runRtfHtml(std::span<const std::string_view> arguments, std::ostream& err);

} // namespace zarvok::webgen
