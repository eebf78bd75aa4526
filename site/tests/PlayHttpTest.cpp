/*
 * Starts the site program as a process of its own and asks it over HTTP for the browser edition
 * under /play. Tests that need files lay down a small folder of known contents, hand it over with
 * --play and compare the answers with what was written. The others leave --play out, or give a
 * folder that has to be refused and look at the exit code. The last test follows one game:
 * submitted, verified, watched, hidden by a second process and gone.
 */
#include "Codes.h"
#include "SiteTest.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace zarvok::site::test {

namespace {

using nlohmann::json;

// There is no script-src here, so default-src 'none' blocks scripts on the site's own pages. The
// header is compared as a whole: a directive moved or respaced fails the tests too.
constexpr std::string_view sitePolicy = "default-src 'none'; img-src 'self'; style-src 'self'; media-src 'self'; "
                                        "form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
// Adds what a WebAssembly game needs: scripts from the site itself, leave to compile WebAssembly
// without opening JavaScript's eval, and connect-src so that the page may fetch from its own site.
constexpr std::string_view playPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; media-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
// 31536000 seconds is 365 days, in which a browser need not ask again. That only works for a file
// whose name changes along with its content.
constexpr std::string_view immutable = "public, max-age=31536000, immutable";

const std::string indexHtml = "<!DOCTYPE html>\n<title>Zarvok</title>\n";
const std::string script = "createGame();\n";
// Not real gzip: the server sends the sibling's bytes as they are, and these tell which file came.
const std::string scriptGzipped = "\x1f\x8b stands for the script";
// The length is given because the bytes start with a zero: built from the bare literal, the string
// would be empty.
const std::string wasm{"\0asm\1\0\0\0", 8};

// The stream is a temporary, so it is closed by the end of the statement. Binary mode keeps
// newlines as they are, which the length checks count on.
void write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A browser edition's folder as the page's build makes it, with a few things that must never be served.
std::filesystem::path playFolder(const std::filesystem::path& parent)
{
    const auto play = parent / "play";
    std::filesystem::create_directories(play / "sub");
    write(play / "index.html", indexHtml);
    write(play / "a.1234abcd.js", script);
    write(play / "a.1234abcd.js.gz", scriptGzipped);
    write(play / "b.5678.wasm", wasm);
    // Each of these files holds its own name, so a body shows which one was read. .secret and
    // sub/c.js do exist, so their 404 comes from a rule and not from a missing file.
    for (const char* name : {"page.77aa0312.css", "wave201.0a1b2c3d.wav", "logo.1.png", "banner.6.bmp", "icon.2.ico",
                             "map.3.json", "help.4.html", "notes.5.txt", ".secret", "sub/c.js"})
        write(play / name, name);
    return play;
}

// Polls until the entry is off the table: another process's hide shows within a second.
void waitUntilHidden(SiteProcess& site, std::int64_t id)
{
    // Gives up after three seconds without failing; the caller's own checks then report the entry
    // that is still there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (site.client().get("/api/entries/" + std::to_string(id))->status != 404 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

TEST_F(SiteTest, ServesTheBrowserEditionsFilesByTypeAndCaching)
{
    SiteProcess site({"--database", database(), "--play", playFolder(folder.path()).string()});
    struct Case {
        std::string target;
        std::string type;
        std::string caching;
        std::string body;
    };
    // The type goes by the extension, with application/octet-stream for .txt. Caching goes by the
    // name: help.4.html has the type of index.html, yet may be kept for a year.
    const Case cases[] = {
        // The page reads its own query; its address never changes, so it is checked on every visit.
        {"/play/", "text/html; charset=utf-8", "no-cache", indexHtml},
        {"/play/?daily", "text/html; charset=utf-8", "no-cache", indexHtml},
        {"/play/?watch=17", "text/html; charset=utf-8", "no-cache", indexHtml},
        {"/play/index.html", "text/html; charset=utf-8", "no-cache", indexHtml},
        {"/play/a.1234abcd.js", "text/javascript", std::string(immutable), script},
        {"/play/b.5678.wasm", "application/wasm", std::string(immutable), wasm},
        {"/play/page.77aa0312.css", "text/css", std::string(immutable), "page.77aa0312.css"},
        {"/play/wave201.0a1b2c3d.wav", "audio/wav", std::string(immutable), "wave201.0a1b2c3d.wav"},
        {"/play/logo.1.png", "image/png", std::string(immutable), "logo.1.png"},
        {"/play/banner.6.bmp", "image/bmp", std::string(immutable), "banner.6.bmp"},
        {"/play/icon.2.ico", "image/x-icon", std::string(immutable), "icon.2.ico"},
        {"/play/map.3.json", "application/json", std::string(immutable), "map.3.json"},
        {"/play/help.4.html", "text/html; charset=utf-8", std::string(immutable), "help.4.html"},
        {"/play/notes.5.txt", "application/octet-stream", std::string(immutable), "notes.5.txt"},
    };
    auto client = site.client();
    for (const Case& expected : cases) {
        const auto answer = client.get(expected.target);
        ASSERT_TRUE(answer) << expected.target;
        EXPECT_EQ(answer->status, 200) << expected.target;
        EXPECT_EQ(answer->header("Content-Type"), expected.type) << expected.target;
        EXPECT_EQ(answer->header("Cache-Control"), expected.caching) << expected.target;
        EXPECT_EQ(answer->body, expected.body) << expected.target;
        EXPECT_EQ(answer->header("Content-Security-Policy"), playPolicy) << expected.target;

        // HEAD has to announce the size GET would send and then send nothing: for the script that
        // is Content-Length 14 with an empty body.
        const auto head = client.send("HEAD", expected.target);
        ASSERT_TRUE(head) << expected.target;
        EXPECT_EQ(head->status, 200) << expected.target;
        EXPECT_EQ(head->header("Content-Length"), std::to_string(expected.body.size())) << expected.target;
        EXPECT_EQ(head->body, "") << expected.target;
    }

    // The page's files are named relative to /play/, so /play moves there with its query.
    for (const auto& [target, location] : {std::pair{"/play", "/play/"}, std::pair{"/play?daily", "/play/?daily"},
                                           std::pair{"/play?watch=17", "/play/?watch=17"}}) {
        const auto answer = client.get(target);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, 301) << target;
        EXPECT_EQ(answer->header("Location"), location) << target;
    }

    // Flat, and by name only: nothing is decoded, joined or looked for elsewhere.
    for (const char* target : {"/play/nothing.js", "/play/..", "/play/%2e%2e", "/play/%2e%2e/site.sqlite",
                               "/play/../site.sqlite", "/play/.secret", "/play/sub/c.js", "/play/sub",
                               "/play/a.1234abcd.js/", "/play/a.1234abcd.js%00", "/play//a.1234abcd.js",
                               "/playa.1234abcd.js"}) {
        // Decoded, %2e%2e would be two dots and %00 a zero byte; taken literally, neither leads to
        // a file. /playa.1234abcd.js shows that the slash belongs to the prefix.
        const auto answer = client.get(target);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, 404) << target;
        EXPECT_EQ(answer->header("Content-Type"), "text/html; charset=utf-8") << target;
    }
}

TEST_F(SiteTest, SendsTheGzipSiblingOnlyToAClientThatTakesGzip)
{
    SiteProcess site({"--database", database(), "--play", playFolder(folder.path()).string()});
    struct Case {
        std::string acceptEncoding;
        bool gzipped;
    };
    // A q of zero refuses a coding, and 0.001 is already enough to accept it. The star stands for
    // codings not named, so it lets gzip in by itself but not in "gzip;q=0, *", where gzip's own
    // entry decides. Case does not count, and x-gzip means gzip.
    const Case cases[] = {
        {"", false},
        {"gzip", true},
        {"GZip", true},
        {"x-gzip", true},
        {"gzip, deflate, br", true},
        {"br;q=1.0, gzip;q=0.8", true},
        {"gzip;q=0.001", true},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"deflate, br", false},
        {"identity", false},
        {"*", true},
        {"*;q=0", false},
        {"gzip;q=0, *", false},
        {"br, *;q=0.5", true},
    };
    auto client = site.client();
    for (const Case& expected : cases) {
        // An empty acceptEncoding sends no such header at all, rather than one with an empty
        // value.
        const ClientHeaders headers = expected.acceptEncoding.empty()
                                          ? ClientHeaders{}
                                          : ClientHeaders{{"Accept-Encoding", expected.acceptEncoding}};
        const auto answer = client.get("/play/a.1234abcd.js", headers);
        ASSERT_TRUE(answer) << expected.acceptEncoding;
        EXPECT_EQ(answer->body, expected.gzipped ? scriptGzipped : script) << expected.acceptEncoding;
        EXPECT_EQ(answer->header("Content-Encoding"), expected.gzipped ? "gzip" : "") << expected.acceptEncoding;
        EXPECT_EQ(answer->header("Content-Type"), "text/javascript") << "the type of what the bytes hold";
        EXPECT_EQ(answer->header("Vary"), "Accept-Encoding") << "a cache keeps both, whichever came";
    }

    // Without a sibling there is one answer for everyone.
    const auto wasmAnswer = client.get("/play/b.5678.wasm", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(wasmAnswer);
    EXPECT_EQ(wasmAnswer->body, wasm);
    EXPECT_EQ(wasmAnswer->header("Content-Encoding"), "");
    EXPECT_EQ(wasmAnswer->header("Vary"), "");

    // Each encoding is a representation of its own: its own tag, revalidated as itself.
    const auto plain = client.get("/play/a.1234abcd.js");
    const auto packed = client.get("/play/a.1234abcd.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(plain && packed);
    ASSERT_FALSE(plain->header("ETag").empty());
    EXPECT_NE(plain->header("ETag"), packed->header("ETag"));
    // If-None-Match is compared weakly, so the tag still matches with W/ before it. The prefix is
    // simply put in front, so the server's own tag has to be a strong one.
    const auto unchanged = client.get("/play/a.1234abcd.js", {{"Accept-Encoding", "gzip"},
                                                             {"If-None-Match", "W/" + packed->header("ETag")}});
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->status, 304);
    EXPECT_EQ(unchanged->body, "");
    EXPECT_EQ(unchanged->header("Content-Encoding"), "gzip");
    // The encoding is picked before the tags are compared, so the plain file's tag does not match
    // and the gzip bytes are sent in full. A 304 would leave the client with the wrong bytes.
    const auto otherEncoding =
        client.get("/play/a.1234abcd.js", {{"Accept-Encoding", "gzip"}, {"If-None-Match", plain->header("ETag")}});
    ASSERT_TRUE(otherEncoding);
    EXPECT_EQ(otherEncoding->status, 200);
    EXPECT_EQ(otherEncoding->body, scriptGzipped);
}

TEST_F(SiteTest, TheGamesPolicyCoversPlayAndNothingElse)
{
    SiteProcess site({"--database", database(), "--play", playFolder(folder.path()).string()});
    const std::int64_t id = added(site, "500,Ann,dealer,30");
    auto client = site.client();
    // The policy goes by the path and not by the outcome: a redirect and a 404 under /play carry
    // it as a served file does.
    for (const char* target : {"/play", "/play/b.5678.wasm", "/play/nothing.js"})
        EXPECT_EQ(client.get(target)->header("Content-Security-Policy"), playPolicy) << target;
    // /playground begins with the same letters as /play but lies outside it, so a bare prefix
    // check would fail here.
    for (const std::string& target : std::vector<std::string>{"/", "/entries/" + std::to_string(id), "/api/scores", "/site.css", "/music",
                                                              "/nothing", "/playground"})
        EXPECT_EQ(client.get(target)->header("Content-Security-Policy"), sitePolicy) << target;
}

TEST_F(SiteTest, WithoutTheBrowserEditionPlayAnswersThatItIsNotInstalled)
{
    SiteProcess site({"--database", database()});
    // Without --play, /play is answered with 404 at once and not redirected to /play/.
    for (const char* target : {"/play", "/play?daily", "/play/a.1234abcd.js"}) {
        const auto answer = site.client().get(target);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, 404) << target;
        EXPECT_NE(answer->body.find("not installed"), std::string::npos) << target;
    }
}

TEST_F(SiteTest, AFolderThatCannotBeServedStopsTheStart)
{
    // Despite its name it gets a script, but no index.html: a folder that exists is still refused
    // for lack of the page.
    const auto empty = folder.path() / "empty";
    std::filesystem::create_directories(empty);
    write(empty / "a.1.js", script);
    for (const auto& play : {folder.path() / "missing", empty}) {
        const auto output = folder.path() / "output.txt";
        // Port 0 lets the system pick a free port, so a port in use cannot be the reason for the
        // exit code of 1.
        EXPECT_EQ(runProgram({ZARVOK_SITE_PROGRAM, "--listen", "127.0.0.1:0", "--database", database(), "--play",
                              play.string()},
                             output.string()),
                  1)
            << play;
        EXPECT_EQ(readFile(output).find("serving"), std::string::npos) << play;
    }
}

// The browser edition plays a verified game from its replay: the text form as submitted, in UTF-8.
TEST_F(SiteTest, AVerifiedGamesReplayIsGivenToWatch)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::vector<PlayedGame> games = botGames("--seed", {"1", "2", "3", "4", "5", "6", "7", "8"}, 1);
    ASSERT_EQ(games.size(), 1u);
    // The name in the game's code page is "Zo", 0xEB and 0x80; JSON carries it as e diaeresis and the euro sign.
    std::string replay = games[0].replay;
    // The next line replaces the last four bytes, which must be Bot and the newline; with another
    // ending it would damage the replay.
    ASSERT_TRUE(replay.ends_with("ok Bot\n"));
    replay.replace(replay.size() - 4, 4, "Zo\u00EB \u20AC\n");
    const json entry = jsonOf(postReplay(site, replay));
    ASSERT_EQ(entry["verified"], true) << entry;
    const std::int64_t id = entry["id"].get<std::int64_t>();
    // This entry is a bare row with no replay in it, so it has a page but nothing to watch.
    const std::int64_t unverified = added(site, "100,Ann,dealer,30");

    const auto watched = site.client().get("/api/replays/" + std::to_string(id));
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->status, 200);
    // The whole object is compared, so an extra field fails this too, and the name has to come
    // back in the UTF-8 it was sent in.
    EXPECT_EQ(jsonOf(watched), (json{{"id", id}, {"replay", replay}}));

    const std::string page = site.client().get("/entries/" + std::to_string(id))->body;
    EXPECT_NE(page.find("<a href=\"/play/?watch=" + std::to_string(id) + "\">Watch this game</a>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<a href=\"/play/\">Play in your browser</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"/play/?daily\">"), std::string::npos);
    EXPECT_EQ(site.client().get("/entries/" + std::to_string(unverified))->body.find("Watch this game"),
              std::string::npos);

    // A second process changes the database while the first is serving, so the first does not see
    // it at once. Asking without the wait could still find the replay.
    ASSERT_EQ(runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), "hide", std::to_string(id)}), 0);
    waitUntilHidden(site, id);
    // In turn: an entry without a replay, a hidden one, an id with no entry and one that is no
    // number. They get the same 404, with the error as JSON and not as a page.
    const std::vector<std::string> gone{"/api/replays/" + std::to_string(unverified),
                                        "/api/replays/" + std::to_string(id), "/api/replays/999", "/api/replays/x"};
    for (const std::string& target : gone) {
        const auto answer = site.client().get(target);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, 404) << target;
        EXPECT_TRUE(jsonOf(answer).contains("error")) << target;
    }
}

} // namespace zarvok::site::test
