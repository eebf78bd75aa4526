// zarvok-rtf-html OUT_JS ID=FILE.rtf...: the rich-text documents as HTML in the browser
// edition's script `var zarvokDocuments = {...}; var zarvokDocumentColours = {...};`.
#include "tools/webgen/Programs.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return zarvok::webgen::runRtfHtml(arguments, std::cerr);
}
