/*
 * Runs the two command-line tools on arguments given without the program's name and returns their
 * exit status. Both check the arguments first, then read and convert in memory, and write the
 * output as the last step. An InputError is reported with the input's path and line, other
 * exceptions with the tool's name.
 */
#include "tools/webgen/Programs.h"

#include "tools/webgen/DialogsScript.h"
#include "tools/webgen/DocumentsScript.h"
#include "tools/webgen/InputError.h"
#include "tools/webgen/WholeFile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zarvok::webgen {

int runRcLayout(std::span<const std::string_view> arguments, std::ostream& err)
{
    if (arguments.size() != 3) {
        err << "usage: zarvok-rc-layout RC_FILE RESOURCE_HEADER OUT_JS\n";
        return 2;
    }
    const std::filesystem::path script(arguments[0]);
    try {
        const ResourceNames names = ResourceNames::fromHeader(readWholeFile(std::filesystem::path(arguments[1])));
        const std::vector<Dialog> dialogs = readDialogs(readWholeFile(script), names);
        writeWholeFile(std::filesystem::path(arguments[2]), dialogsScript(dialogs) + idsScript(names));
        return 0;
    } catch (const InputError& error) {
        // The line counts in the RC file. A header define that is no number is thrown by
        // ResourceNames::find as a plain std::runtime_error and goes to the handler below, so it
        // is not shown with this path.
        err << script.string() << ":" << error.line << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        err << "zarvok-rc-layout: " << error.what() << "\n";
    }
    return 1;
}

int runRtfHtml(std::span<const std::string_view> arguments, std::ostream& err)
{
    const auto usage = [&] {
        err << "usage: zarvok-rtf-html OUT_JS ID=FILE.rtf...\n";
        return 2;
    };
    if (arguments.size() < 2)
        return usage();
    std::vector<std::pair<std::string, std::filesystem::path>> sources;
    for (const std::string_view argument : arguments.subspan(1)) {
        // Splits at the first '=', so "101=a=b.rtf" gives the id 101 and the path a=b.rtf. Without
        // an '=' the whole argument becomes the id, hence the test for npos below.
        const std::size_t equals = argument.find('=');
        const std::string_view id = argument.substr(0, equals);
        if (equals == std::string_view::npos || id.empty() || !std::ranges::all_of(id, [](char c) {
                return c >= '0' && c <= '9';
            }))
            return usage();
        sources.emplace_back(std::string(id), std::filesystem::path(argument.substr(equals + 1)));
    }
    // By now the form of every argument has been checked, so bad usage returns 2 before a file is
    // read.
    std::vector<std::pair<std::string, RtfDocument>> documents;
    for (const auto& [id, path] : sources) {
        try {
            documents.emplace_back(id, htmlFromRtf(readWholeFile(path)));
        } catch (const InputError& error) {
            err << path.string() << ":" << error.line << ": " << error.what() << "\n";
            return 1;
        } catch (const std::exception& error) {
            err << "zarvok-rtf-html: " << error.what() << "\n";
            return 1;
        }
    }
    try {
        writeWholeFile(std::filesystem::path(arguments[0]), documentsScript(documents));
    } catch (const std::exception& error) {
        err << "zarvok-rtf-html: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace zarvok::webgen
