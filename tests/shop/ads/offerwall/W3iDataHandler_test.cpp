/*
 * Tests the W3i data handler from the JSON it sends to the values it reads back. The first tests
 * need no network: they compare a session body as text and read replies given as literals. The
 * fixture then points the handler's static base address at a local HTTP stub and checks requests,
 * callbacks and the timeout. Callbacks run as frames pass, and a failed request or unreadable
 * reply reaches them as an empty optional.
 */
#include "shop/ads/offerwall/W3iDataHandler.h"

#include <string>
#include <utility>
#include <vector>

#include "shop/ads/offerwall/OfferWallFixture.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"

namespace {
using Json = nlohmann::ordered_json;

// The bodies are compared as text, so the order of the keys matters as much as their values.
TEST(W3iSessionBody, KeepsItsKeysInOrderAndLeavesOutWhatIsEmpty) {
    struct Case {
        const char* what;
        std::string publisherUserId, os, ip;
        std::optional<bool> hacked;
        const char* body;
    };
    const Json udids = Json::array({"u-1", Json{{"kind", "android"}}});
    // An empty or absent value drops its key, with one exception: an empty OS version is sent as
    // "0". An IsHacked of false is a given value and stays. The UDIDs may mix plain texts and
    // objects and are passed on as they are.
    const std::vector<Case> cases = {
        {"everything given", "p-1", "14", "10.0.0.1", false,
         R"({"AppId":"12345","IsHacked":false,"DeviceGenerationInfo":"gen","PublisherSDKVersion":"2.0",)"
         R"("PublisherUserId":"p-1","OSVersion":"14","ClientIp":"10.0.0.1","UDIDs":["u-1",{"kind":"android"}]})"},
        {"empty texts", "", "", "", std::nullopt,
         R"({"AppId":"12345","DeviceGenerationInfo":"gen","PublisherSDKVersion":"2.0","OSVersion":"0",)"
         R"("UDIDs":["u-1",{"kind":"android"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(W3iDataHandler::SessionBody("12345", c.hacked, "gen", std::nullopt, "2.0",
                                              c.publisherUserId, c.os, c.ip, udids, "", std::nullopt)
                      .dump(),
                  c.body);
    }
}

TEST(W3iReplies, AreReadKindByKind) {
    // Sessions: a session object needs its id; without one the id stays as it was.
    EXPECT_EQ(W3iSessionResponse::DeserializeJsonSession(R"({"Session":{}})"), std::nullopt);
    const auto noSession = W3iSessionResponse::DeserializeJsonSession(
        R"({"W3iDeviceId":"77","IsAfppOfferwallEnabled":"FALSE"})");
    ASSERT_TRUE(noSession);
    // A reply without a Session is still valid and keeps the default of -1, whereas an empty
    // Session object, as above, makes the whole reply unreadable.
    EXPECT_EQ(noSession->SessionId, -1);
    EXPECT_EQ(noSession->W3iDeviceId, 77) << "a number sent as a text counts";
    EXPECT_FALSE(noSession->IsAfppOfferwallEnabled);
    // An id that is present but no number becomes 0 and does not fail the reply, unlike a missing
    // one.
    EXPECT_EQ(W3iSessionResponse::DeserializeJsonSession(R"({"Session":{"SessionId":"x"}})")->SessionId, 0);

    // Offers: those missing a required field are dropped, the rest stand.
    const auto offers = W3iQualifiedOffersResponse::DeserializeJsonOffers(
        R"({"TotalOfferCount":3,"Offers":[)"
        R"({"Id":1,"DisplayName":"One","PurchasePrice":0.5,"ShortConversionActionMessage":"Play","PayoutConversionType":2,)"
        R"("Currencies":[{"Id":9,"DevicePayoutAmount":"40","IsDefault":"false"},{"Id":8}]},)"
        R"({"Id":2,"DisplayName":"","PurchasePrice":1,"ShortConversionActionMessage":"Play","PayoutConversionType":1},)"
        R"({"Id":3,"DisplayName":"Three","PurchasePrice":1,"PayoutConversionType":1},"junk"]})");
    ASSERT_TRUE(offers);
    // One of four entries stays: the second has an empty DisplayName, the third lacks its
    // ShortConversionActionMessage, and "junk" is no object.
    ASSERT_EQ(offers->Offers.size(), 1u);
    const W3iOffer& one = *offers->Offers[0];
    EXPECT_EQ(one.DisplayName(), "One");
    EXPECT_EQ(one.PayoutConversionType(), W3iOffer::PayoutConversion::CostPerClick);
    EXPECT_EQ(one.PublisherPayoutAmount(), -1.0) << "absent: as before parsing";
    // A currency without DevicePayoutAmount is dropped alone; the offer around it stays.
    ASSERT_EQ(one.Currencies().size(), 1u);
    EXPECT_EQ(one.Currencies()[0].DevicePayoutAmount(), 40.0);
    EXPECT_FALSE(one.Currencies()[0].IsDefault());
    // The count is the service's own number, not the size of the list that was kept.
    EXPECT_EQ(offers->TotalOfferCount, 3);
    EXPECT_EQ(W3iQualifiedOffersResponse::DeserializeJsonOffers(R"({"Offers":{}})"), std::nullopt);

    // Balances and redeems.
    const auto balances = W3iAvailableBalancesResponse::DeserializeJsonBalances(
        R"({"Balances":[{"Id":1,"Amount":"12.5","DisplayName":"Cash"},{"Amount":1}]})");
    // The list inside the response is optional too, so both levels are checked before it is read.
    ASSERT_TRUE(balances && balances->Balances);
    // The second balance has neither Id nor DisplayName and is left out.
    ASSERT_EQ(balances->Balances->size(), 1u);
    EXPECT_EQ((*balances->Balances)[0].Amount(), 12.5);
    EXPECT_EQ(balances->BalanceDateTime, std::nullopt);
    EXPECT_EQ(W3iAvailableBalancesResponse::DeserializeJsonBalances("[]"), std::nullopt);
    EXPECT_EQ(W3iRedeemBalanceResponse::DeserializeJsonRedeemBalance(R"({"ReceiptId":""})"), std::nullopt);
    EXPECT_EQ(W3iRedeemBalanceResponse::DeserializeJsonRedeemBalance(R"({"ReceiptId":"r-9"})")->ReceiptId,
              "r-9");
    EXPECT_EQ(W3iSessionResponse::CreateDummySessionResponse().ToString(),
              "[W3iSessionResponse: SessionId=837274836543, W3iDeviceId=-1, IsAfppOfferwallEnabled=True]");
}

TEST(W3iReplies, NumbersAreTakenFromTheirTextFormAndOnlyFiniteOnesCount) {
    struct Case {
        const char* id;
        const char* price;
        std::optional<std::pair<int, double>> read;  // none: the offer is skipped
    };
    // A text may have blanks around it and one leading sign, so " 7 " and "+7" both read as 7. A
    // whole number written as 7.0 is an id, 7.5 is not. The words for infinity and not-a-number,
    // which common number parsers accept, must count as missing and so drop the offer.
    const std::vector<Case> cases = {
        {"7.0", "1", std::pair{7, 1.0}},
        {R"(" 7 ")", R"("+2.5")", std::pair{7, 2.5}},
        {R"("+7")", R"(" -0.5")", std::pair{7, -0.5}},
        {"7.5", "1", std::nullopt},
        {R"("+-7")", "1", std::nullopt},
        {"7", R"("inf")", std::nullopt},
        {"7", R"("nan")", std::nullopt},
        {"7", R"("-infinity")", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.price);
        // The case's texts are pasted in unquoted, so a case that means a JSON text brings its own
        // quotes. PayoutConversionType is always 3.0, which has to read as the whole number 3 and
        // print as CostPerAction.
        const auto read = W3iQualifiedOffersResponse::DeserializeJsonOffers(
            std::string(R"({"Offers":[{"Id":)") + c.id + R"(,"DisplayName":"One","PurchasePrice":)" +
            c.price + R"(,"ShortConversionActionMessage":"Play","PayoutConversionType":3.0}]})");
        ASSERT_TRUE(read);
        ASSERT_EQ(read->Offers.size(), c.read ? 1u : 0u);
        if (!c.read) continue;
        const W3iOffer& offer = *read->Offers[0];
        EXPECT_EQ(offer.Id(), c.read->first);
        EXPECT_EQ(offer.PurchasePrice(), c.read->second);
        EXPECT_TRUE(offer.ToString().ends_with(", PayoutConversionType=CostPerAction]")) << offer.ToString();
    }
}

class W3iRequestsTest : public OfferWallTest {
  protected:
    testkit::HttpStub server;
    void SetUp() override {
        OfferWallTest::SetUp();
        // The handler keeps static state and a static address, so both are set before a test and
        // put back after it.
        W3iDataHandler::ResetForTests();
        W3iDataHandler::baseAddress = server.url("");
    }
    void TearDown() override {
        W3iDataHandler::ResetForTests();
        W3iDataHandler::baseAddress = "https://api.w3i.com";
        OfferWallTest::TearDown();
    }
};

TEST_F(W3iRequestsTest, EachRequestPostsItsJsonAndCallsBackOnce) {
    // The reply "debug" is no JSON, yet it yields a built-in response with a fixed date, which is
    // the one expected below.
    server.route(W3iDataHandler::kBalancesPath, testkit::HttpStub::Reply{200, "debug"});
    server.route(W3iDataHandler::kRedeemPath, testkit::HttpStub::Reply{200, R"({"ReceiptId":"r-1"})"});
    // The body would parse, but the status 500 alone must make the request fail.
    server.route(W3iDataHandler::kQualifiedOffersPath, testkit::HttpStub::Reply{500, "{}"});
    std::vector<std::string> answers;
    W3iDataHandler::GetAvailableBalances("42", std::nullopt, [&](const auto& r) {
        answers.push_back(r ? "balances " + r->BalanceDateTime.value_or("") : "no balances");
    });
    // A session id that is no number is sent as 0 instead of stopping the request, as the body
    // below shows.
    W3iDataHandler::RedeemBalance("x", "/Date(1)/",
                                  [&](const auto& r) { answers.push_back(r ? r->ReceiptId : "no receipt"); });
    W3iDataHandler::GetQualifiedOffers("42", 0, 10, W3iDataHandler::SortColumn::PurchasePrice,
                                       W3iDataHandler::SortDirection::Descending,
                                       [&](const auto& r) { answers.push_back(r ? "offers" : "no offers"); });
    ASSERT_TRUE(until([&] { return answers.size() == 3; }));
    // Further frames after the third answer would reveal a callback that runs twice.
    frames(5);
    // The three requests run side by side and may finish in any order, so the answers are sorted
    // before they are compared.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"balances /Date(928167600000-0500)/", "no offers", "r-1"}));
    EXPECT_TRUE(
        logs.has(eng::LogLevel::Warning, "W3iDataHandler WWWGetQualifiedOffersCompleted request has failed"));

    // Keyed by path for the same reason; this works because each path is requested once.
    std::map<std::string, std::string> bodies;
    for (const auto& r : server.requests()) {
        bodies[r.path] = r.body;
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.headers.find("Content-Type")->second, "text/json");
        EXPECT_EQ(r.headers.find("Accept")->second, "application/json");
    }
    EXPECT_EQ(bodies[W3iDataHandler::kBalancesPath], R"({"Session":{"SessionId":42}})");
    EXPECT_EQ(bodies[W3iDataHandler::kRedeemPath],
              R"({"Session":{"SessionId":0},"BalanceDateTime":"/Date(1)/"})");
    // The sort choices travel as numbers: PurchasePrice as 2 and Descending as 1.
    EXPECT_EQ(
        bodies[W3iDataHandler::kQualifiedOffersPath],
        R"({"Session":{"SessionId":42},"GetQualifiedOffersInputs":{"OfferIndexStart":0,"OfferIndexStop":10,)"
        R"("SortColumn":2,"SortDirection":1}})");
}

TEST_F(W3iRequestsTest, ASilentServiceIsGivenUpAfterThirtySecondsAndNonAsciiTravelsEscaped) {
    // Network time moves only through advance, so the thirty seconds pass without waiting.
    testkit::HeldNetClock clock;
    server.route(W3iDataHandler::kSessionPath,
                 testkit::HttpStub::Reply{200, "{}", "application/json", std::chrono::milliseconds(0), true});
    int calls = 0;
    bool none = false;
    W3iDataHandler::CreateSession("12345", std::nullopt, "Größe", std::nullopt, "2.0", "", "", "",
                                  Json::array(), "", true, [&](const auto& r) { ++calls, none = !r; });
    // The request must have reached the server before the clock moves, so that the advanced time
    // counts against it.
    ASSERT_TRUE(server.waitForRequests(1));
    frames(3);
    clock.advance(29.9);
    frames(1);
    EXPECT_EQ(calls, 0);
    // Brings the total from 29.9 to 30 seconds, the point at which the request is given up and the
    // callback gets an empty optional.
    clock.advance(0.1);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(none);
    server.release();
    frames(5);
    EXPECT_EQ(calls, 1) << "the abandoned request answers nobody";
    const auto sent = server.requests().at(0);
    EXPECT_NE(sent.body.find(R"("DeviceGenerationInfo":"Gr\u00f6\u00dfe")"), std::string::npos) << sent.body;
    EXPECT_EQ(sent.headers.find("Content-Length")->second, std::to_string(sent.body.size()));
    // An empty UDIDs array is kept, unlike an empty text, and the cellular flag is the last key
    // when it is given.
    EXPECT_TRUE(sent.body.ends_with(R"("UDIDs":[],"IsOnCellular":true})")) << sent.body;
}
}  // namespace
