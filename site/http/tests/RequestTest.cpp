/*
 * Tests request parsing and routing on objects built in memory, without a server or a socket. The
 * request tests set the query, headers or body by hand and read values back through the lookup
 * methods, where a missing value is distinct from an empty one. The router tests register handlers
 * whose bodies name them, then call the handler that a match returns to learn which route was
 * chosen.
 */
#include "site/http/Request.h"
#include "site/http/Router.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zarvok::site::http::test {

namespace {

TEST(Request, ParametersAreDecodedAndTheFirstOfANameWins)
{
    Request request;
    // The query must be split before it is decoded: %41%2b%26%3D becomes "A+&=", whose & and =
    // belong to the value. Names are decoded too, so na%6De is found as "name" and not under its
    // raw spelling. A name without "=" has an empty value, and broken escapes such as %zz, %4 or a
    // final % stay as written.
    request.query = "a=1&b=x+y&c=%41%2b%26%3D&d&e=&a=2&f=%zz&g=100%&h=%4&na%6De=v&%C3%A9t%C3%A9=summer";
    struct Case {
        std::string_view name;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"a", "1"},         {"b", "x y"},   {"c", "A+&="},  {"d", ""},          {"e", ""},
        {"f", "%zz"},       {"g", "100%"},  {"h", "%4"},    {"name", "v"},      {"\xC3\xA9t\xC3\xA9", "summer"},
        {"x", std::nullopt}, {"", std::nullopt}, {"na%6De", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(request.parameter(c.name), c.value) << c.name;
}

TEST(Request, FormFieldsComeOnlyFromAFormBody)
{
    Request request;
    // Here + stands for a space and %2B for a real plus sign, so AB%2BC+D reads as "AB+C D".
    request.body = "code=AB%2BC+D&other=1";
    struct Case {
        std::string contentType;
        std::optional<std::string> code;
    };
    // The media type is compared without regard to case, surrounding spaces or parameters. With
    // any other type the same body yields no fields.
    const Case cases[] = {
        {"application/x-www-form-urlencoded", "AB+C D"},
        {"Application/X-WWW-Form-URLEncoded; charset=UTF-8", "AB+C D"},
        {" application/x-www-form-urlencoded ;charset=utf-8", "AB+C D"},
        {"application/json", std::nullopt},
        {"multipart/form-data; boundary=x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        request.headers = {{"Content-Type", c.contentType}};
        EXPECT_EQ(request.formField("code"), c.code) << c.contentType;
    }
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    EXPECT_EQ(request.formField("missing"), std::nullopt);
}

// As a browser sends a form with a file: each part's content as sent, up to
// the line end before the next delimiter.
TEST(Request, FormFieldsComeFromTheNamedPartOfAMultipartBody)
{
    Request request;
    // Text before the first delimiter is skipped. Inside the file part, "--XyZ--" follows a bare
    // line feed and not CRLF, so it is content, and the byte \xEB must come back unchanged. The
    // part named plain has an unquoted name, differently cased header words and no content. The
    // second replay part loses to the first.
    request.body = "ignored\r\n--XyZ\r\n"
                   "Content-Disposition: form-data; name=\"replay\"\r\n\r\nline one\r\nline two\r\n--XyZ\r\n"
                   "Content-Disposition: form-data; name=\"replay-file\"; filename=\"a name.replay\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n"
                   "zarvok\n--XyZ-- no delimiter\r\nok Zo\xEB\n\r\n--XyZ\r\n"
                   "content-disposition: FORM-DATA; NAME=plain\r\n\r\n\r\n--XyZ\r\n"
                   "Content-Disposition: form-data; name=\"replay\"\r\n\r\nsecond\r\n--XyZ--\r\n";
    struct Case {
        std::string_view name;
        std::optional<std::string> value;
    };
    // "a name.replay" is the file name of a part, not its field name, so looking it up finds
    // nothing.
    const Case cases[] = {
        {"replay", "line one\r\nline two"},
        {"replay-file", "zarvok\n--XyZ-- no delimiter\r\nok Zo\xEB\n"},
        {"plain", ""},
        {"a name.replay", std::nullopt},
        {"file", std::nullopt},
        {"missing", std::nullopt},
    };
    // The boundary may be quoted and its parameter name written in any case; both spellings must
    // give the same fields.
    for (const std::string contentType :
         {"multipart/form-data; boundary=XyZ", "Multipart/Form-Data;BOUNDARY=\"XyZ\"; charset=utf-8"}) {
        request.headers = {{"Content-Type", contentType}};
        for (const Case& c : cases)
            EXPECT_EQ(request.formField(c.name), c.value) << contentType << ": " << c.name;
    }
    // A boundary that is missing, empty or not the one used in the body gives no field at all.
    for (const std::string contentType :
         {"multipart/form-data", "multipart/form-data; boundary=", "multipart/form-data; boundary=Other"}) {
        request.headers = {{"Content-Type", contentType}};
        EXPECT_EQ(request.formField("replay"), std::nullopt) << contentType;
    }

    // A part not ended by a delimiter is not whole.
    request.headers = {{"Content-Type", "multipart/form-data; boundary=XyZ"}};
    request.body = "--XyZ\r\nContent-Disposition: form-data; name=\"cut\"\r\n\r\nno end";
    EXPECT_EQ(request.formField("cut"), std::nullopt);
}

TEST(Request, HeadersAreFoundWhateverTheirCase)
{
    Request request;
    // Two fields share a name apart from case, and the lookup returns the first.
    request.headers = {{"X-Forwarded-For", "1.2.3.4"}, {"Accept", "text/html"}, {"x-forwarded-for", "5.6.7.8"}};
    EXPECT_EQ(request.header("x-forwarded-for"), "1.2.3.4");
    EXPECT_EQ(request.header("ACCEPT"), "text/html");
    EXPECT_EQ(request.header("Accept-Language"), "");
}

// Puts the handler's name in the body, so that a test can see which route answered.
Response named(std::string name)
{
    return Response::text(200, std::move(name));
}

TEST(Router, AnExactPathWinsThenTheLongestRest)
{
    Router router;
    // The general pattern is added before the more specific ones, so a router that took the first
    // match would fail the cases below.
    router.add(Method::Get, "/entries/*", [](const Request&) { return named("entries rest"); });
    router.add(Method::Get, "/entries/top", [](const Request&) { return named("top"); });
    router.add(Method::Get, "/entries/old/*", [](const Request&) { return named("old rest"); });
    router.add(Method::Get, "/*", [](const Request&) { return named("anything"); });
    router.add(Method::Post, "/entries/*", [](const Request&) { return named("post rest"); }, {.bodyLimit = 99});
    struct Case {
        Method method;
        std::string_view path;
        std::string_view handler;
    };
    const Case cases[] = {
        {Method::Get, "/entries/top", "top"},
        {Method::Get, "/entries/top/more", "entries rest"},
        {Method::Get, "/entries/", "entries rest"},
        {Method::Get, "/entries/old/7", "old rest"},
        {Method::Get, "/entries/old", "entries rest"},
        {Method::Get, "/entries", "anything"},
        {Method::Get, "/", "anything"},
        {Method::Head, "/entries/7", "entries rest"},
        {Method::Post, "/entries/7", "post rest"},
    };
    for (const Case& c : cases) {
        const Router::Match match = router.match(c.method, c.path);
        // Ends the test on a null handler, since the next line dereferences it.
        ASSERT_NE(match.handler, nullptr) << c.path;
        EXPECT_EQ((*match.handler)(Request{}).body, c.handler) << c.path;
    }
    EXPECT_EQ(router.match(Method::Post, "/entries/7").options.bodyLimit, 99u);
    // The limit of 99 belongs to the POST route alone; GET on the same path keeps the default of
    // 4096.
    EXPECT_EQ(router.match(Method::Get, "/entries/7").options.bodyLimit, 4096u);
}

TEST(Router, AKnownPathAskedWithAnotherMethodListsItsMethods)
{
    Router router;
    router.add(Method::Post, "/thing", [](const Request&) { return named("post"); });
    router.add(Method::Get, "/thing", [](const Request&) { return named("get"); });
    router.add(Method::Delete, "/thing", [](const Request&) { return named("delete"); });
    router.add(Method::Put, "/other", [](const Request&) { return named("put"); });

    const Router::Match wrong = router.match(Method::Patch, "/thing");
    EXPECT_EQ(wrong.handler, nullptr);
    // The methods were added as POST, GET, DELETE, so the list follows a fixed order and not that
    // of registration. HEAD is listed because GET exists; /other, with PUT alone, does not gain
    // it.
    EXPECT_EQ(wrong.allow, "GET, HEAD, POST, DELETE");
    EXPECT_EQ(router.match(Method::Get, "/other").allow, "PUT");
    EXPECT_EQ(router.match(Method::Head, "/other").handler, nullptr) << "HEAD follows GET only";

    const Router::Match unknown = router.match(Method::Get, "/nowhere");
    EXPECT_EQ(unknown.handler, nullptr);
    EXPECT_EQ(unknown.allow, "");
    // Until this handler is set, an unknown path gives a null handler and an empty allow list.
    // Afterwards it answers for unknown paths, here asked with DELETE.
    router.setNotFound([](const Request&) { return named("not found"); });
    const Router::Match found = router.match(Method::Delete, "/nowhere");
    ASSERT_NE(found.handler, nullptr);
    EXPECT_EQ((*found.handler)(Request{}).body, "not found");
}

// A route is refused when its method and path are already taken, when its method is Other, or when
// its path does not begin with a slash. The same path under another method is a separate route and
// is accepted.
TEST(Router, RefusesRoutesThatCannotBeReached)
{
    Router router;
    const auto handler = [](const Request&) { return named("x"); };
    router.add(Method::Get, "/a", handler);
    EXPECT_THROW(router.add(Method::Get, "/a", handler), std::invalid_argument);
    EXPECT_THROW(router.add(Method::Other, "/b", handler), std::invalid_argument);
    EXPECT_THROW(router.add(Method::Get, "b", handler), std::invalid_argument);
    EXPECT_NO_THROW(router.add(Method::Post, "/a", handler));
}

} // namespace

} // namespace zarvok::site::http::test
