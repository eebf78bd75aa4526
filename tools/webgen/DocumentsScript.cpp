/*
 * Builds both globals in one pass over the documents, so that their keys and order agree, with
 * nlohmann::json's dump() quoting and escaping ids, HTML and colours for the script.
 */
#include "tools/webgen/DocumentsScript.h"

#include <nlohmann/json.hpp>

namespace zarvok::webgen {

std::string documentsScript(std::span<const std::pair<std::string, RtfDocument>> documents)
{
    std::string html = "var zarvokDocuments = {";
    std::string colours = "var zarvokDocumentColours = {";
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const auto& [id, document] = documents[i];
        const std::string key = (i == 0 ? "\n" : ",\n") + nlohmann::json(id).dump() + ": ";
        html += key + nlohmann::json(document.html).dump();
        colours += key + nlohmann::json(document.colours).dump();
    }
    return html + "\n};\n" + colours + "\n};\n";
}

} // namespace zarvok::webgen
