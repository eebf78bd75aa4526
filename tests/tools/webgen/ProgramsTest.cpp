/*
 * Runs the two generator programs through their entry functions, with arguments as a command line
 * would give them, and checks the exit code, the messages and the files written. The codes tested
 * are 0 for success, 1 for a faulty input file and 2 for wrong arguments. Scratch gives a test a
 * folder for its inputs and outputs, while the game's own files are read by relative path from
 * resources/.
 */
#include "tools/webgen/Programs.h"
#include "tools/webgen/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zarvok::webgen {

namespace {

// A folder of its own for one test, removed with everything in it.
class Scratch {
public:
    // Has to be made while a test runs, as current_test_info() is null otherwise. The random
    // number keeps runs going on at the same time out of each other's folder.
    Scratch()
        : path_(std::filesystem::temp_directory_path() /
                ("zarvok-webgen-" + std::to_string(std::random_device()()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    // A copy would delete the folder in its destructor while the first object still uses it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Without text nothing is written and just the path comes back, which is how the tests name
    // their output files.
    std::string file(const std::string& name, std::string_view text = {}) const
    {
        const auto path = path_ / name;
        if (!text.empty())
            writeWholeFile(path, text);
        return path.string();
    }

private:
    std::filesystem::path path_;
};

TEST(Programs, LayOutTheGamesDialogsAndDocuments)
{
    const Scratch scratch;
    const std::string dialogs = scratch.file("dialogs.js");
    const std::string documents = scratch.file("documents.js");
    std::ostringstream err;
    // The views point into the strings above, which therefore have to outlive the call.
    const std::vector<std::string_view> layout = {"resources/zarvok.rc", "resources/resource.h", dialogs};
    ASSERT_EQ(runRcLayout(layout, err), 0) << err.str();
    const std::vector<std::string_view> html = {documents, "101=resources/story.rtf", "102=resources/warning.rtf",
                                                "103=resources/docs.rtf"};
    ASSERT_EQ(runRtfHtml(html, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    const std::string layoutScript = readWholeFile(dialogs);
    EXPECT_TRUE(layoutScript.starts_with("var zarvokDialogs = {\n\"101\": {\"id\":101,\"name\":\"IDD_MAIN\","));
    EXPECT_NE(layoutScript.find("}]}\n};\nvar zarvokIds = {\n"), std::string::npos);
    // resource.h's names with their numbers, after the templates.
    EXPECT_NE(layoutScript.find("\n\"IDC_BUY\": 201,\n"), std::string::npos);
    EXPECT_NE(layoutScript.find("\n\"IDW_SHARK_TALK_FIRST\": 601,\n"), std::string::npos);
    EXPECT_TRUE(layoutScript.ends_with("\n};\n"));
    const std::string documentsScript = readWholeFile(documents);
    EXPECT_TRUE(documentsScript.starts_with("var zarvokDocuments = {\n\"101\": \"<p><span class=\\\"b c1 fs20\\\">"
                                            "Here's the situation:</span></p>\\n"));
    // The class c1 in the story's first span is a place in this list: entry 0 is the empty default
    // colour and entry 1 is #800000.
    EXPECT_NE(documentsScript.find("var zarvokDocumentColours = {\n\"101\": [\"\",\"#800000\",\"#000080\"],\n"),
              std::string::npos);
}

TEST(Programs, AFaultyFileFailsNamingItsLineAndWritesNothing)
{
    const Scratch scratch;
    const std::string header = scratch.file("resource.h", "#define IDD_ONE 101\n");
    const std::string rc = scratch.file("broken.rc", "IDD_ONE DIALOGEX 0, 0, 10, 10\nBEGIN\n"
                                                     "    LTEXT \"fine\", -1, 1, 2, 3, 4\n"
                                                     "    LTEXT \"short\", -1, 1, 2, 3\nEND\n");
    const std::string rtf = scratch.file("broken.rtf", "{\\rtf1 {\\b open}\n");
    const std::string out = scratch.file("out.js");

    std::ostringstream err;
    const std::vector<std::string_view> layout = {rc, header, out};
    EXPECT_EQ(runRcLayout(layout, err), 1);
    EXPECT_TRUE(err.str().starts_with(rc + ":4: expected ','")) << err.str();
    // Empties the stream, so that the next starts_with sees the second program's message alone.
    err.str("");
    const std::string document = "102=" + rtf;
    const std::vector<std::string_view> html = {out, document};
    EXPECT_EQ(runRtfHtml(html, err), 1);
    EXPECT_TRUE(err.str().starts_with(rtf + ":2: unbalanced braces")) << err.str();
    EXPECT_FALSE(std::filesystem::exists(out));
    // A failed run may not leave a half-written file under this name either.
    EXPECT_FALSE(std::filesystem::exists(out + ".partial"));
}

TEST(Programs, RefuseBadUsage)
{
    std::ostringstream err;
    const std::vector<std::vector<std::string_view>> layouts = {{}, {"a.rc", "resource.h"}};
    for (const auto& arguments : layouts)
        EXPECT_EQ(runRcLayout(arguments, err), 2);
    // At least one document must follow the output file, as a number, an equals sign and a path; a
    // missing id or a name in its place is refused.
    const std::vector<std::vector<std::string_view>> documents = {
        {"out.js"}, {"out.js", "docs.rtf"}, {"out.js", "=docs.rtf"}, {"out.js", "IDR_DOCS=docs.rtf"}};
    for (const auto& arguments : documents)
        EXPECT_EQ(runRtfHtml(arguments, err), 2);
}

} // namespace

} // namespace zarvok::webgen
