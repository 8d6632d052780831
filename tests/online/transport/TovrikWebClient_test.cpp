/*
 * Exercises the game's web client, the request helpers and the simulated-result draw. The client
 * information is static state in TovrikWebClient: InitWithClientInfo fills it, and every request
 * created later carries it as headers, so tests that depend on it call ResetForTesting first. The
 * first cases check the pure conversions that feed those headers, and a later one checks the
 * finished request as a raw server received it. The remaining tests build requests and responses
 * by hand and never send them.
 */
#include "online/transport/TovrikWebClient.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/Application.h"
#include "online/transport/HTTPFactory.h"
#include "online/transport/Request.h"
#include "online/transport/RequestExtensions.h"
#include "testkit/LogCapture.h"
#include "testkit/RawServer.h"

using namespace Tovrik::HTTP;
using testkit::RawServer;

namespace {
// Only the zone and the application id vary between tests; the other values are fixed because the
// exact request text is matched further down.
void init(double zone = 8, const std::string& appId = "velmor") {
    TovrikWebClient::InitWithClientInfo(appId, "1.2", "android", "Pixel", "android", "13", "zh", "CN", zone);
}
}  // namespace

TEST(TovrikWebClient, LanguageAndCountryFromTheLocale) {
    // A missing part falls back on its own: "-de" has no language and gets "en" but keeps its
    // country as "DE", while "en" gets the country "US". Letter case is normalised, and a third
    // part such as the "x" in "PT-br-x" is ignored.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {{"zh-CN", "zh", "CN"},
                                                                                  {"en", "en", "US"},
                                                                                  {"", "en", "US"},
                                                                                  {"PT-br-x", "pt", "BR"},
                                                                                  {"-de", "en", "DE"}};
    for (auto [locale, lang, country] : cases) {
        std::string l, c;
        TovrikWebClient::GetLanguageAndCountry(locale, l, c);
        EXPECT_EQ(l, lang) << locale;
        EXPECT_EQ(c, country) << locale;
    }
}

TEST(TovrikWebClient, OsIdentifierFollowsThePlatform) {
    // The platform is global to the process, so the old value is kept and put back at the end. The
    // checks in the loop are EXPECTs, which carry on after a mismatch, so the restore is still
    // reached.
    const eng::PlatformKind was = eng::Application::platform();
    const std::vector<std::pair<eng::PlatformKind, const char*>> cases = {
        {eng::PlatformKind::Android, "android"},
        {eng::PlatformKind::IPhone, "ios"},
        {eng::PlatformKind::Desktop, "other"}};
    for (auto [kind, id] : cases) {
        eng::Application::setPlatform(kind);
        EXPECT_EQ(TovrikWebClient::GetOSIdentifier(), id);
        EXPECT_EQ(TovrikWebClient::GetPlatformIdentifier(), id);
    }
    eng::Application::setPlatform(was);
}

TEST(TovrikWebClient, TimeZoneText) {
    // The fraction of an hour becomes minutes: 5.75 is 5 hours and 0.75 * 60 = 45 minutes, and
    // -3.5 gives "-03:30" with the sign written once. Zero takes a plus sign.
    const std::vector<std::pair<double, const char*>> cases = {
        {8, "+08:00"},  {-3.5, "-03:30"}, {5.75, "+05:45"}, {0, "+00:00"},
        {14, "+14:00"}, {-12, "-12:00"},  {-0.5, "+00:30"},  // the whole hours' sign
    };
    for (auto [zone, text] : cases) EXPECT_EQ(TovrikWebClient::FormatTimeZone(zone), text) << zone;
}

// A refused call must not leave half of the new values behind, so the headers are compared with
// those of the last good call after each attempt.
TEST(TovrikWebClient, InvalidClientInformationIsRefusedAndKeepsTheOld) {
    TovrikWebClient::ResetForTesting();
    init();
    const auto before = TovrikWebClient::clientInfoHeaders();
    ASSERT_TRUE(before);
    // Each case breaks one rule: 14.5 lies above the highest zone, an empty application id is not
    // accepted, and -12.5 lies below the lowest zone. The limits 14 and -12 themselves are
    // formatted in the time zone test.
    for (auto [zone, appId] :
         std::vector<std::pair<double, std::string>>{{14.5, "velmor"}, {8, ""}, {-12.5, "x"}}) {
        // The capture is created anew in each round, so the count of one error belongs to this
        // attempt alone.
        testkit::LogCapture log;
        init(zone, appId);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(
            log.has(eng::LogLevel::Error, "[TovrikWebClient] Initialize: Invalid initialization parameters"));
        EXPECT_EQ(TovrikWebClient::clientInfoHeaders(), before);
    }
}

TEST(TovrikWebClient, RequestsCarryConnectionThenTheClientInformation) {
    RawServer server(RawServer::reply(RawServer::response(200, "OK", "")));
    // Earlier tests may have left client information set, and the first half of this test needs it
    // absent.
    TovrikWebClient::ResetForTesting();
    {
        testkit::LogCapture log;
        // Missing client information is logged as an error but does not stop the request from
        // being made; it just goes without the identifying headers.
        auto bare = TovrikWebClient::CreateGet(server.url("/bare"));
        EXPECT_TRUE(
            log.has(eng::LogLevel::Error,
                    "[TovrikWebClient] Client info not set. Call SetClientInfo before making requests."));
        EXPECT_EQ(bare->headers().ToString(), "Connection: close\n");
    }
    // The information is set before CreatePost because the request made before it stayed bare. The
    // zone -3.5 shows up in the expected text as "-03:30".
    init(-3.5);
    auto r = TovrikWebClient::CreatePost(server.url("/ci"));
    r->FetchResponse();
    ASSERT_EQ(r->state(), RequestState::Done) << r->statusMessage();
    // The whole request is matched, so the order of the headers counts as well as their values.
    // Only the date is left open, since it changes with each run.
    EXPECT_TRUE(std::regex_match(
        server.requests().at(0),
        std::regex(
            "POST /ci "
            "HTTP/1.1\r\nConnection:close\r\nTovrik-App-Identifier:velmor\r\nTovrik-App-Version:1.2\r\n"
            "Tovrik-Build-Identifier:android\r\nTovrik-Device-Model:Pixel\r\nTovrik-Os-Identifier:android\r\n"
            "Tovrik-Os-Version:13\r\nTovrik-Device-Language:zh\r\nTovrik-Device-Country:CN\r\n"
            "Tovrik-Device-Time-Zone:-03:30\r\nAccept-Encoding:gzip\r\n"
            "Date:[^\r]+\r\nHost:127.0.0.1\r\nContent-Length: 0\r\n\r\n")))
        << server.requests().at(0);
}

TEST(RequestExtensions, AuthOnlyOverHttpsAndContentRules) {
    using namespace RequestExtensions;
    auto secure = WithTovrikAuth(HTTPFactory::CreateGet("https://h.example/"), "token");
    EXPECT_EQ(secure->headers()["Tovrik-Auth"], "token");
    {
        testkit::LogCapture log;
        auto plain = WithTovrikAuth(HTTPFactory::CreateGet("http://h.example/"), "token");
        EXPECT_FALSE(plain->headers().Contains("Tovrik-Auth"));
        EXPECT_TRUE(
            log.has(eng::LogLevel::Error,
                    "[RequestExtensions] Adding Tovrik-Auth header is only allowed when using https"));
        log.clear();
        // An empty token does nothing at all: it logs no error even over plain http, and it does
        // not erase the token that the https request already has.
        WithTovrikAuth(plain, "");
        WithTovrikAuth(secure, "");
        EXPECT_EQ(log.lines().size(), 0u);
        EXPECT_EQ(secure->headers()["Tovrik-Auth"], "token");
    }
    auto r = WithContent(HTTPFactory::CreatePost("http://h.example/"), std::string("a=1"), "text/plain");
    // A missing body leaves the request untouched, including its content type, so the earlier
    // "text/plain" is not replaced by "application/json".
    WithContent(r, std::nullopt, "application/json");
    EXPECT_EQ(r->bytes(), "a=1");
    EXPECT_EQ(r->headers()["Content-Type"], "text/plain");
    // A text body goes out in the encoding named, UTF-8 without one.
    const std::vector<std::pair<const char*, std::string>> encodings = {{"", "\xc3\xa9\xe2\x82\xacx"},
                                                                        {"UTF-8", "\xc3\xa9\xe2\x82\xacx"},
                                                                        {"iso-8859-1", "\xe9?x"},
                                                                        {"us-ascii", "??x"}};
    for (const auto& [encoding, bytes] : encodings) {
        auto text = WithContent(HTTPFactory::CreatePost("http://h.example/"), "\xc3\xa9\xe2\x82\xacx",
                                "text/plain", encoding);
        EXPECT_EQ(text->bytes(), bytes) << encoding;
        EXPECT_EQ(text->headers()["Content-Type"], "text/plain");
    }
    // The helpers return the request they are given, which is what lets them be nested; both
    // settings land on r.
    WithTimeout(WithMaxBackOffTime(r, 30), 5);
    EXPECT_EQ(r->timeout(), 5);
    EXPECT_EQ(r->maxBackOffTime(), 30);

    auto resp = HTTPFactory::CreateResponse(Headers().Set("Content-Type", "image/png; charset=binary"),
                                            std::string("x"));
    EXPECT_FALSE(ResponseExtensions::IsTexture(*resp));
    resp->headers().Set("Content-Type", "application/json; charset=utf-8");
    EXPECT_TRUE(ResponseExtensions::IsJSON(*resp));
    resp->setBytes(std::string(R"({"a": 1, "b": [true]})"));
    EXPECT_EQ(ResponseExtensions::AsJSONObject(*resp).GetInt("a", 0), 1);
    // Broken JSON is not an exception: AsJSON gives an empty result and AsJSONObject an object
    // without entries, so callers can go on to read defaults from it.
    resp->setBytes(std::string("{broken"));
    EXPECT_FALSE(ResponseExtensions::AsJSON(*resp));
    EXPECT_EQ(ResponseExtensions::AsJSONObject(*resp).Count(), 0u);
    EXPECT_EQ(ResponseExtensions::AsTexture(*resp), nullptr);
}

// Results are drawn by weight, the first value of each entry. The request is never sent; it just
// holds the list.
TEST(RequestSimulation, DrawsByChance) {
    Internal::Request r("GET", std::string_view("http://h.example/"));
    auto a = HTTPFactory::CreateResponse(201, "A", {}, std::nullopt);
    auto b = HTTPFactory::CreateResponse(202, "B", {}, std::nullopt);
    r.setSimulatedRequestResults({{1, 0, a}, {3, 0, b}, {-5, 0, a}});
    // A negative weight counts as zero: 1 + 3 + 0 = 4, where a plain sum would be -1.
    EXPECT_EQ(r.GetSimulatedRequestResponseChanceTotal(), 4);
    // A fixed seed makes the sequence of draws repeatable from run to run.
    Internal::Request::SeedSimulationRandom(7);
    int first = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        auto chosen = r.GetRandomSimulatedRequestResult();
        ASSERT_TRUE(chosen);
        first += chosen->response == a ? 1 : 0;
    }
    // The first result has weight 1 of 4, so 0.25 is expected. With 4000 draws the standard
    // deviation is about 0.007, which puts the tolerance of 0.03 at more than four of them.
    EXPECT_NEAR(first / double(draws), 0.25, 0.03);
    // A chosen entry with neither a failure nor a response chooses nothing.
    r.setSimulatedRequestResults({{1, 0, nullptr}});
    EXPECT_FALSE(r.GetRandomSimulatedRequestResult());
    r.setSimulatedRequestResults({});
    EXPECT_FALSE(r.GetRandomSimulatedRequestResult());
}
