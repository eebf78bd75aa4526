/*
 * Tests the conversion of RTF text into HTML paragraphs and spans whose classes carry the
 * formatting, together with the list of colours those classes refer to. Small documents written
 * here pin down single rules and the line numbers of error reports, and two of the game's own
 * documents are then converted. The last test covers documentsScript, which writes converted
 * documents out as JavaScript variables.
 */
#include "tools/webgen/DocumentsScript.h"
#include "tools/webgen/InputError.h"
#include "tools/webgen/RtfDocument.h"
#include "tools/webgen/WholeFile.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvok::webgen {

namespace {

TEST(RtfDocument, TurnsParagraphsAndGroupsIntoClassedHtml)
{
    // Line breaks in the source are no text, and the font table, the generator group and the
    // unknown word leave nothing behind. A closing brace brings back the formatting from before
    // its group. The \par inside the nested groups ends the paragraph but not the formatting, so
    // "more" starts a second sb80 paragraph, still italic and red. \pard resets the paragraph's
    // settings alone, which is why fs20 lasts into the list line. A minus sign becomes an m:
    // \fi-240 gives fim240.
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                            "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
                            "{\\*\\generator Nobody;}\\pard\\plain\\f0\\fs20\\qc\\b Title\\par\r\n"
                            "\\pard\\plain\\fs20\\sb80 Caf\\'e9 {\\i it {\\cf1 red\\par\r\n"
                            "more} back} plain\\par\r\n"
                            "\\pard\\li360\\fi-240\\tx360 -\\tab x & <y> \"q\" \\\\ \\{ \\}\\unknownword7 z\\par\r\n"
                            "\\pard\\par\r\n"
                            "}";
    const RtfDocument document = htmlFromRtf(rtf);
    EXPECT_EQ(document.html,
              "<p class=\"qc\"><span class=\"b fs20\">Title</span></p>\n"
              "<p class=\"sb80\"><span class=\"fs20\">Caf\u00e9 </span><span class=\"i fs20\">it </span>"
              "<span class=\"i c1 fs20\">red</span></p>\n"
              "<p class=\"sb80\"><span class=\"i c1 fs20\">more</span><span class=\"i fs20\"> back</span>"
              "<span class=\"fs20\"> plain</span></p>\n"
              "<p class=\"li360 fim240 tx360\"><span class=\"fs20\">-</span><span class=\"tab\"></span>"
              "<span class=\"fs20\">x &amp; &lt;y&gt; &quot;q&quot; \\ { }z</span></p>\n"
              "<p><br></p>\n");
    // The lone semicolon that opens the table makes entry 0, the empty default, so \cf1 and class
    // c1 mean #ff0000.
    EXPECT_EQ(document.colours, (std::vector<std::string>{"", "#ff0000", "#000080"}));
}

TEST(RtfDocument, ReadsEachFormattingWord)
{
    struct Case {
        std::string body;
        std::string html;
    };
    // One space after a control word ends the word and belongs to it; a second one is text, as in
    // " off". Text without \fs, or after \plain, has size 24. A backslash before a line break ends
    // the paragraph like \par, and the last paragraph is closed even without one. Skipped groups
    // do not split a run: "ab cd" comes out as one span.
    const Case cases[] = {
        {"\\b on\\b0  off", "<p><span class=\"b fs24\">on</span><span class=\"fs24\"> off</span></p>\n"},
        {"\\ul u\\ulnone  n\\ul u\\ul0  n",
         "<p><span class=\"u fs24\">u</span><span class=\"fs24\"> n</span><span class=\"u fs24\">u</span>"
         "<span class=\"fs24\"> n</span></p>\n"},
        {"\\fs32\\cf2\\i big\\plain  small",
         "<p><span class=\"i c2 fs32\">big</span><span class=\"fs24\"> small</span></p>\n"},
        {"\\qr\\sa120\\ri-60 r\\par\\pard l", "<p class=\"qr sa120 rim60\"><span class=\"fs24\">r</span></p>\n"
                                             "<p><span class=\"fs24\">l</span></p>\n"},
        {"line\\line two\\\r\nthree", "<p><span class=\"fs24\">line</span><br><span class=\"fs24\">two</span></p>\n"
                                      "<p><span class=\"fs24\">three</span></p>\n"},
        {"raw \xe9\t\\'93q\\'94 \\~x", "<p><span class=\"fs24\">raw \u00e9</span><span class=\"tab\"></span>"
                                       "<span class=\"fs24\">\u201cq\u201d \u00a0x</span></p>\n"},
        {"a\r\nb {\\*\\bkmkstart x}c{\\info{\\title T}}d", "<p><span class=\"fs24\">ab cd</span></p>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlFromRtf("{\\rtf1\\ansi " + c.body + "}").html, c.html) << c.body;
}

TEST(RtfDocument, RefusesABrokenDocument)
{
    struct Case {
        std::string rtf;
        int line;
        std::string_view message;
    };
    const Case cases[] = {
        {"", 1, "{\\rtf1"},
        {"{\\rtf2 text}", 1, "{\\rtf1"},
        {"Plain text", 1, "{\\rtf1"},
        {"{\\rtf1 {\\b open\\par\n}", 2, "unbalanced braces: 1 group(s) still open"},
        {"{\\rtf1 one}\n}", 2, "unbalanced braces: a '}' closes no group"},
        {"{\\rtf1 one}{\\b two}", 1, "after the document's closing brace"},
        {"{\\rtf1 \\'zz}", 1, "hexadecimal"},
    };
    for (const Case& c : cases) {
        try {
            htmlFromRtf(c.rtf);
            ADD_FAILURE() << "converted without a fault: " << c.rtf;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line, c.line) << c.rtf;
            EXPECT_NE(std::string_view(error.what()).find(c.message), std::string_view::npos)
                << error.what() << "\nfor " << c.rtf;
        }
    }
}

TEST(RtfDocument, ConvertsTheGamesDocuments)
{
    const RtfDocument docs = htmlFromRtf(readWholeFile("resources/docs.rtf"));
    EXPECT_TRUE(docs.html.starts_with("<p class=\"qc\"><span class=\"b fs32\">Zarvok</span></p>\n"
                                      "<p class=\"qc\"><span class=\"i fs20\">How to get rich"))
        << docs.html.substr(0, 200);
    EXPECT_NE(docs.html.find("real dealers end up dead"), std::string::npos);
    EXPECT_NE(docs.html.find("like \u201cYour pants pocket (3/10)\u201d."), std::string::npos);
    EXPECT_EQ(docs.colours, (std::vector<std::string>{"", "#ff0000", "#800000"}));

    const RtfDocument warning = htmlFromRtf(readWholeFile("resources/warning.rtf"));
    EXPECT_TRUE(warning.html.starts_with("<p><span class=\"b c1 fs20\">WARNING!</span></p>\n")) << warning.html;
    // Straight double quotes are escaped, while the apostrophe stays as it is.
    EXPECT_NE(warning.html.find("click on the &quot;Don't Play&quot; button"), std::string::npos);
}

TEST(DocumentsScript, WritesBothGlobalsKeyedByTheIds)
{
    const std::vector<std::pair<std::string, RtfDocument>> documents = {
        {"103", {"<p class=\"qc\">Zarvok</p>\n", {"", "#ff0000"}}},
        {"101", {"<p><br></p>\n", {}}},
    };
    // The documents keep the order they are given in, 103 before 101, unlike the dialogs, which
    // are sorted by id. A document without colours still gets an entry, an empty list.
    EXPECT_EQ(documentsScript(documents), "var zarvokDocuments = {\n"
                                          "\"103\": \"<p class=\\\"qc\\\">Zarvok</p>\\n\",\n"
                                          "\"101\": \"<p><br></p>\\n\"\n"
                                          "};\n"
                                          "var zarvokDocumentColours = {\n"
                                          "\"103\": [\"\",\"#ff0000\"],\n"
                                          "\"101\": []\n"
                                          "};\n");
}

} // namespace

} // namespace zarvok::webgen
