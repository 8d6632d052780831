/*
 * Drives slide-in banners from request to screen: a test wires banner components to the
 * controller, queues requests through UIScreenController, moves time with advance and reads back
 * labels, icons and node states. The SlideIns fixture supplies three wired banners, and tests for
 * other banners build their own and run two more frames before queueing. A request starts in the
 * queueing call when nothing shows, otherwise it waits until the banner before it has gone back
 * up. Tests therefore drain the queue between requests or count the seconds exactly. The last test
 * needs no scene and checks static text helpers.
 */
#include "ui/framework/slidein/UISlideIn.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "velmor_source_dir.h"

#include "../NoticeFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionSlideIns.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/giftpacks/UiSlideInFirstPurchaseBonus.h"
#include "ui/framework/Strings.h"
#include "ui/framework/slidein/UISlideInFinishSurveyHelper.h"
#include "ui/framework/slidein/UISlideInMissionSetHelper.h"
#include "ui/framework/widgets/TextWidgets.h"
#include "ui/ingame/UIModelStage.h"

using noticetest::NoticeFixture;
using Request = UIScreenController::SlideIn;

namespace {

// Base for the queue tests. The controller finds a banner through a pointer member of its own, so
// a test that needs another kind must create the banner, fill in its labels and assign that
// pointer before it queues a request.
class SlideIns : public NoticeFixture {
  protected:
    void SetUp() override {
        NoticeFixture::SetUp();
        // The labels are attached before the frames below run, so the banners are complete when
        // the scene wakes.
        error = &banner<UISlideInErrorMessage>("Error");
        error->messageLabel = &labelUnder(*error, "Message");
        tip = &banner<UISlideInTwoLineTip>("Tip");
        tip->unlockTip = &labelUnder(*tip, "Tip");
        controller->errorSlideIn = error;
        controller->twoLineTipHelper = tip;
        set = &banner<UISlideInMissionSetHelper>("MissionSet");
        set->lineReward = &labelUnder(*set, "Reward");
        set->missionMultiplier = &labelUnder(*set, "Multiplier");
        set->multiplierPanel = &engine.world().create("Panel", &set->node());
        controller->missionSetSlideIn = set;
        engine.runFrame(0.02);  // wakes the scene; the banners' preload hides them
        engine.runFrame(0.02);
        engine.runFrame(0.02);
    }
    // Reads the node's own active flag and not that of its parents; this flag is what tells a
    // banner on screen from one at rest throughout these tests.
    bool showing(UISlideIn* b) const { return b->node().isActiveSelf(); }

    UISlideInErrorMessage* error = nullptr;
    UISlideInTwoLineTip* tip = nullptr;
    UISlideInMissionSetHelper* set = nullptr;
};

TEST_F(SlideIns, OneAtATimeOnRealTimeWhilePaused) {
    ASSERT_FALSE(showing(error));
    // With the time scale at zero, game time stands still while advance still moves the banners
    // on. A banner that ran on scaled time would never reach its slide-out here, and the table
    // below would fail at its second row.
    eng::Time::setTimeScale(0.0f);
    UIScreenController::QueueErrorMessageSlidein("offline");
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, "tip");
    EXPECT_TRUE(showing(error)) << "queued while nothing shows: starts in the same call";
    EXPECT_EQ(error->messageLabel->text, "offline");
    EXPECT_FALSE(showing(tip)) << "queued behind a banner: only appended";
    EXPECT_EQ(controller->slideInsWaiting(), 1u);

    // (real seconds since the first banner's setup, what shows, whether the first is still down)
    struct Step {
        double at;
        bool errorShows, tipShows, errorWaitsToSlideOut;
    };
    // The samples sit on both sides of each change. The error banner stops waiting at about 3 s
    // (2.9 against 3.1) and is gone at about 4 s (3.9 against 4.1), when the tip takes its place
    // in turn. The tip needs the same four seconds, so it still shows at 7.8 and the screen is
    // empty at 8.3.
    const Step steps[] = {
        {2.9, true, false, true},  {3.1, true, false, false}, {3.9, true, false, false},
        {4.1, false, true, false}, {7.8, false, true, false}, {8.3, false, false, false},
    };
    double now = 0;
    for (const Step& s : steps) {
        // The table holds absolute times while advance takes a duration, so the difference is
        // passed: going from 2.9 to 3.1 advances by 0.2 s.
        advance(s.at - now);
        now = s.at;
        EXPECT_EQ(showing(error), s.errorShows) << s.at;
        EXPECT_EQ(showing(tip), s.tipShows) << s.at;
        EXPECT_EQ(error->triggerSlideOut(), s.errorWaitsToSlideOut) << s.at;
    }
    EXPECT_EQ(tip->unlockTip->text, "tip");
    EXPECT_FALSE(controller->slideInActive());
    EXPECT_EQ(error->node().xform().localPosition(), error->posOff) << "sprung back up";
}

TEST_F(SlideIns, KindsWithoutABannerArePassedOver) {
    // None of these kinds has a banner wired in this fixture. The check after each request shows
    // that it is dropped within the queueing call; if it stayed at the head of the queue, the
    // error message below would wait behind it and the count of waiting requests would not be
    // zero.
    for (SlideInType none : {SlideInType::VideoForKeys, SlideInType::BundlesPack, SlideInType::SocialSytemTip,
                             SlideInType::MonthCard}) {
        UIScreenController::QueueSlideIn(Request(none));
        EXPECT_FALSE(controller->slideInActive()) << static_cast<int>(none);
    }
    UIScreenController::QueueErrorMessageSlidein("next");
    EXPECT_TRUE(showing(error)) << "the queue is not blocked by the requests before";
    EXPECT_EQ(controller->slideInsWaiting(), 0u);
}

// Requests of one text reuse requests whose banners have shown: a reused request carries nothing
// of what it carried before (the activity banner's second line is the request's parameter).
TEST_F(SlideIns, AOneTextRequestShowsNothingOfAnEarlierRequest) {
    auto* activity = &banner<UISlideInActivity>("Activity");
    activity->line1 = &labelUnder(*activity, "Line1");
    activity->line2 = &labelUnder(*activity, "Line2");
    controller->activitySlideIn = activity;
    // This banner was created after SetUp ran its frames, so it needs frames of its own to wake
    // and be hidden. Without them it could already count as showing before the first request.
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    const std::string longText(90, 'x');
    const struct {
        bool withParameter;
        // The order of the rows matters, because rows without a parameter follow rows with one.
        // After "first"/"second", the request "third" must leave the second line empty; a leftover
        // parameter would show "second" there. The 90-character strings are too long for the usual
        // in-place storage of std::string, so reuse is checked for short and long texts in both
        // directions.
        std::string first, second;
    } shown[] = {{true, "first", "second"}, {false, "third", ""},  {true, longText, longText},
                 {false, "short", ""},      {false, longText, ""}, {true, "a", "b"},
                 {false, "c", ""}};
    for (const auto& r : shown) {
        // The two branches take different routes into the queue: a complete Request built here, or
        // the overload with a single text, which is the one that reuses earlier requests.
        if (r.withParameter)
            UIScreenController::QueueSlideIn(Request(SlideInType::Activity, r.first, r.second));
        else
            UIScreenController::QueueSlideIn(SlideInType::Activity, r.first);
        ASSERT_TRUE(showing(activity)) << r.first;
        EXPECT_EQ(activity->line1->text, r.first);
        EXPECT_EQ(activity->line2->text, r.second) << r.first;
        // The cap of 400 steps of 0.05 s allows 20 s, far more than a banner's few seconds. A
        // banner that never finishes thus fails the assertion below instead of hanging the test.
        for (int i = 0; i < 400 && controller->slideInActive(); ++i) advance(0.05);
        ASSERT_FALSE(controller->slideInActive()) << r.first;
    }
}

// The hunt's won period and a collect set's pickup show on banners of their own, not on the two-line
// tip: the hunt's text, and the set's progress with the run's pickups and what it earns.
TEST_F(SlideIns, TheHuntAndTheCollectSetHaveBannersOfTheirOwn) {
    auto& hunt = banner<UISlideInItemHunt>("ItemHunt");
    hunt._textLabel = &labelUnder(hunt, "Text");
    // This local hides the fixture's member of the same name, so within this test "set" means the
    // collect-item banner and not the mission-set banner.
    auto& set = banner<UISlideInCollectItemSetHelper>("CollectItem");
    set.line1 = &labelUnder(set, "Count");
    set.ItemName = &labelUnder(set, "Name");
    controller->itemHuntSlideIn = &hunt;
    controller->slideInCollectItemSetHelper = &set;
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    // The pickup count is static state that outlives a test. It is cleared before use so that the
    // 2 set next is the whole count, and cleared again at the end so that later tests do not
    // inherit it.
    CollectManager::ResetForTests();
    CollectManager::PickupNumPerPlay(2);
    UIScreenController::QueueSlideIn(Request(SlideInType::ItemHunt));
    ASSERT_TRUE(showing(&hunt));
    EXPECT_FALSE(showing(tip));
    EXPECT_EQ(hunt._textLabel->text, Strings::Get("WEEKLY_HUNT_SLIDEIN"));
    for (int i = 0; i < 400 && controller->slideInActive(); ++i) advance(0.05);
    UIScreenController::QueueSlideIn(Request(SlideInType::CollectItem));
    ASSERT_TRUE(showing(&set));
    EXPECT_FALSE(showing(tip));
    // The total and the item's name are asked from CollectManager instead of being written out, so
    // the check holds whichever item is current. With a total of 10, the line would read "2/10".
    EXPECT_EQ(set.line1->text, "2/" + std::to_string(CollectManager::GetCurrentCollectItemTotalNum()));
    EXPECT_EQ(set.ItemName->text,
              Strings::Get("COLLECT_ITEM_TIP1", {CollectManager::GetCurrentCollectItemName()}));
    CollectManager::ResetForTests();
}

// The dragon-boat reward centres its figures by the reward's digits and shows the reward's icon; the
// holiday share shows the content of its reward kind and its text, or the success text without one.
TEST_F(SlideIns, TheDragonBoatBannerShowsTheRewardAndTheHolidayShare) {
    auto& b = banner<SlideinDragonBoadRaward>("DragonBoat");
    auto node = [&](const char* name) { return &engine.world().create(name, &b.node()); };
    auto sprite = [&](const char* name) { return &node(name)->add<ui::Sprite>(); };
    b.content = node("Content"), b.content2 = node("Content2");
    b.contentOnlyCoins = node("OnlyCoins"), b.contentOnlyKeys = node("OnlyKeys");
    b.contentOnlyHoverboad = node("OnlyHoverboard");
    b.amountOfZongzi = &labelUnder(b, "Zongzi"), b.amountOfRaward = &labelUnder(b, "Reward");
    b.amountOfOnlyZongzi = &labelUnder(b, "Amount"), b.tips = &labelUnder(b, "Tips");
    b.coins = sprite("Coins"), b.keys = sprite("Keys"), b.hoverboard = sprite("Hoverboard");
    b.headstart2000 = sprite("Headstart"), b.scorebooste = sprite("Booster");
    b.supermysterybox = sprite("SuperBox");
    controller->dragonBoadRawardSlidein = &b;
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    auto waitForNext = [&] {
        for (int i = 0; i < 400 && controller->slideInActive(); ++i) advance(0.05);
    };
    // The reward's digit count picks the position and the type picks the icon, independently of
    // each other. 5 has one digit and takes the single position, 300 takes the treble one, and
    // 12345 shares the place of four-digit numbers. The last row has a type without an icon and
    // follows a row that lit one, so it also proves that the earlier icon is switched off.
    const struct {
        int reward, type;
        eng::Vec3 at;
        ui::Sprite* icon;
    } rewards[] = {{5, 1, b.singlePosition, b.coins},
                   {20, 2, b.doublePosition, b.keys},
                   {300, 3, b.treblePosition, b.hoverboard},
                   {4000, 4, b.quadruplPosition, b.headstart2000},
                   {12345, 5, b.quadruplPosition, b.scorebooste},
                   {7, 6, b.singlePosition, b.supermysterybox},
                   {7, 9, b.singlePosition, nullptr}};
    for (const auto& r : rewards) {
        controller->OnDragonBoatMissionGetRaward(12, r.reward, r.type);
        ASSERT_TRUE(showing(&b)) << r.reward;
        EXPECT_TRUE(b.content->isActiveSelf());
        // Rewards and shares use the same banner with two alternative content nodes. Either path
        // has to hide the other's node as well as show its own, or figures from an earlier message
        // would remain visible.
        EXPECT_FALSE(b.content2->isActiveSelf());
        EXPECT_EQ(b.content->xform().localPosition(), r.at) << r.reward;
        EXPECT_EQ(b.amountOfZongzi->text, "12");
        EXPECT_EQ(b.amountOfRaward->text, std::to_string(r.reward));
        EXPECT_EQ(b.tips->text, Strings::Get("DRAGONBOAT_COLLECTION_SLIDE_DESCRIPTION"));
        for (ui::Sprite* icon :
             {b.coins, b.keys, b.hoverboard, b.headstart2000, b.scorebooste, b.supermysterybox})
            EXPECT_EQ(icon->node().isActiveSelf(), icon == r.icon) << r.type << " " << icon->node().name();
        waitForNext();
    }
    // Share kinds arrive as strings and are numbered differently from the reward types above: "1"
    // is keys, "2" the hoverboard and "3" coins, whereas reward type 1 is coins, 2 keys and 3 the
    // hoverboard. The two mappings must not be merged. An unknown kind such as "7" shows none of
    // the three parts but still shows its text.
    const struct {
        std::string type, text, shownText;
        eng::Node* shown;
    } shares[] = {
        {"1", "", Strings::Get("DRAGONBOAT_COLLECTION_SHARE_SUCCESS_SLIDE_DESCRIPTION"), b.contentOnlyKeys},
        {"2", "shared", "shared", b.contentOnlyHoverboad},
        {"3", "", Strings::Get("DRAGONBOAT_COLLECTION_SHARE_SUCCESS_SLIDE_DESCRIPTION"), b.contentOnlyCoins},
        {"7", "x", "x", nullptr}};
    for (const auto& r : shares) {
        controller->OnHolidayShareRaward(30, r.type, r.text);
        ASSERT_TRUE(showing(&b)) << r.type;
        EXPECT_FALSE(b.content->isActiveSelf());
        EXPECT_TRUE(b.content2->isActiveSelf());
        EXPECT_EQ(b.amountOfOnlyZongzi->text, "30");
        EXPECT_EQ(b.tips->text, r.shownText);
        for (eng::Node* part : {b.contentOnlyCoins, b.contentOnlyKeys, b.contentOnlyHoverboad})
            EXPECT_EQ(part->isActiveSelf(), part == r.shown) << r.type << " " << part->name();
        waitForNext();
    }
}

// The collect activity's three banners: the start tip, a finished set and a reward with its icon.
TEST_F(SlideIns, TheCollectActivityBannerShowsTheTipTheSetAndTheReward) {
    auto& b = banner<UISlideInCollectActivity>("CollectActivity");
    auto sprite = [&](const char* name) { return &engine.world().create(name, &b.node()).add<ui::Sprite>(); };
    b.collectActivityTip = &labelUnder(b, "Tip");
    b.collectActivityFinishTip1 = &labelUnder(b, "Finish1"),
    b.collectActivityFinishTip2 = &labelUnder(b, "Finish2");
    b.collectActivityAwardTip1 = &labelUnder(b, "Award1"),
    b.collectActivityAwardTip2 = &labelUnder(b, "Award2");
    b.awardCoin = sprite("Coin"), b.awardKey = sprite("Key"), b.awardHoverBoard = sprite("Board");
    b.awardMysteryBox = sprite("Box"), b.awardSuperMysteryBox = sprite("SuperBox");
    controller->collectionActivitySlideIn = &b;
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    auto waitForNext = [&] {
        for (int i = 0; i < 400 && controller->slideInActive(); ++i) advance(0.05);
    };
    // Collects the names of the active labels in a fixed order, so one comparison proves both
    // which labels show and that the others are hidden. A label left on from an earlier request
    // would appear as an extra name.
    auto shownLabels = [&] {
        std::vector<std::string> out;
        for (ui::Label* l : {b.collectActivityTip, b.collectActivityFinishTip1, b.collectActivityFinishTip2,
                             b.collectActivityAwardTip1, b.collectActivityAwardTip2})
            if (l->node().isActiveSelf()) out.push_back(l->node().name());
        return out;
    };
    UIScreenController::QueueSlideIn(SlideInType::CollectActivityTips, "gold");
    ASSERT_TRUE(showing(&b));
    EXPECT_EQ(shownLabels(), (std::vector<std::string>{"Tip"}));
    EXPECT_EQ(b.collectActivityTip->text, Strings::Get("COLLECTION_SLIDEIN_TIP1", {"gold"}));
    // The next request has to wait for this banner to finish: queued behind it, the request would
    // only be appended and the checks would still read the tip's labels.
    waitForNext();
    UIScreenController::QueueSlideIn(Request(SlideInType::CollectActivityFinish, "set of gold"));
    EXPECT_EQ(shownLabels(), (std::vector<std::string>{"Finish1", "Finish2"}));
    EXPECT_EQ(b.collectActivityFinishTip1->text, "set of gold");
    EXPECT_EQ(b.collectActivityFinishTip2->text, Strings::Get("COLLECTION_SLIDEIN_TIP4"));
    waitForNext();
    // The award kind travels as the request's second string. It follows the numbering of the
    // holiday share for its first three values ("1" key, "2" hoverboard, "3" coin), and "6" lights
    // no icon, which also checks that the box from "5" is cleared.
    const std::pair<std::string, ui::Sprite*> awards[] = {
        {"1", b.awardKey},        {"2", b.awardHoverBoard},      {"3", b.awardCoin},
        {"4", b.awardMysteryBox}, {"5", b.awardSuperMysteryBox}, {"6", nullptr}};
    for (const auto& [award, icon] : awards) {
        UIScreenController::QueueSlideIn(Request(SlideInType::CollectActivityAward, "3", award));
        EXPECT_EQ(shownLabels(), (std::vector<std::string>{"Award1"}));
        for (ui::Sprite* s :
             {b.awardCoin, b.awardKey, b.awardHoverBoard, b.awardMysteryBox, b.awardSuperMysteryBox})
            EXPECT_EQ(s->node().isActiveSelf(), s == icon) << award << " " << s->node().name();
        waitForNext();
    }
}

// The granted first-purchase bonus is announced on its own banner: its two texts and the bonus
// character, which is let go once the banner has gone back up.
// The banner as the menu scene lays it out: its own model stage, the character's guide and the view.
TEST_F(SlideIns, TheGrantedFirstPurchaseBonusShowsItsBannerWithTheCharacter) {
    // Both templates have to be on disk before loadTemplate is called below. In the references,
    // the part before # is the path of a child node and the part after it the component type;
    // "#UIModelStage" has no path and means the component on the banner's own node.
    std::ofstream(dir.file("Model.node.json")) << R"({ "name": "Model" })";
    std::ofstream(dir.file("Bonus.node.json")) << R"({ "name": "FirstPurchaseBonus", "components": [
        { "type": "UiSlideInFirstPurchaseBonus", "fields": { "_title": { "ref": "Title#UILabel" },
          "_subTitle": { "ref": "SubTitle#UILabel" }, "_firstPurchaseBonusRenderTextureSetup": {
            "_texture": { "ref": "Character#UITexture" }, "_modelStage": { "ref": "#UIModelStage" },
            "_prefab": "Model" } } },
        { "type": "UIModelStage", "fields": { "stage": { "ref": "ModelStage" },
          "modelCamera": { "ref": "ModelStage/ModelCamera#Camera" }, "modelView": { "ref": "ModelView#UITexture" },
          "stagePosition": [0, -960000, 0] } } ],
      "children": [
        { "name": "Title", "components": [ { "type": "UILabel" } ] },
        { "name": "SubTitle", "components": [ { "type": "UILabel" } ] },
        { "name": "Character", "pos": [-220, -32, 0], "components": [ { "type": "UITexture" } ] },
        { "name": "ModelView", "pos": [-220, -32, 0], "components": [ { "type": "UITexture" } ] },
        { "name": "ModelStage", "active": false, "children": [
          { "name": "ModelCamera", "components": [ { "type": "Camera" } ] } ] } ] })";
    const auto tpl = eng::Resources::loadTemplate("Bonus");
    ASSERT_NE(tpl, nullptr);
    auto& bonus = *engine.world().clone(*tpl, &controller->node()).get<UiSlideInFirstPurchaseBonus>();
    auto* stage = bonus.node().get<UIModelStage>();
    ASSERT_NE(stage, nullptr);
    // The controller's pointer is set before the frames run and before the manager steps, because
    // the manager announces the bonus through the controller's queue and not through this test.
    controller->_firstPurchaseBonusSlideIn = &bonus;
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    FirstPurchaseBonusManager::ResetForTests();
    FirstPurchaseBonusManager::Step();  // offered on a fresh profile
    ASSERT_FALSE(showing(&bonus));
    // The first Step left the banner hidden. Once the profile records a purchase, the next Step
    // grants the bonus and queues its banner, which starts at once since nothing else is showing.
    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    FirstPurchaseBonusManager::Step();
    ASSERT_TRUE(showing(&bonus));
    EXPECT_FALSE(showing(tip));
    EXPECT_EQ(bonus._title->text, Strings::Get("FIRST_PURCHASE_SLIDE_IN_TITLE"));
    EXPECT_EQ(bonus._subTitle->text, Strings::Get("FIRST_PURCHASE_SLIDE_IN_SUB_TITLE"));
    EXPECT_EQ(stage->modelCount(), 1) << "the character stands on the banner's stage";
    for (int i = 0; i < 400 && controller->slideInActive(); ++i) advance(0.05);
    EXPECT_FALSE(controller->slideInActive());
    EXPECT_FALSE(showing(&bonus));
    EXPECT_EQ(stage->modelCount(), 0) << "let go when the banner is ready for the next message";
    FirstPurchaseBonusManager::ResetForTests();
}

// S is the storyline's set count plus one (30); the multiplier is the current set plus one.
TEST_F(SlideIns, TheMissionSetBannerStepsTheMultiplierUpThroughQueuedSets) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.currentMissionSet(4);  // multiplier 5
    p.Missions().missionCompletedSum(12);
    eng::Time::setTimeScale(0.0f);
    // The error message occupies the screen first, so the three set requests stay in the queue and
    // can be counted together. Queued onto an empty screen, the first would start immediately and
    // the count would be 2.
    UIScreenController::QueueErrorMessageSlidein("first");
    for (int i = 0; i < 3; ++i) UIScreenController::QueueSlideIn(Request(SlideInType::MissionSet));
    EXPECT_EQ(UIScreenController::NumberOfMissionSetSlideIns(), 3);
    ASSERT_NE(UIScreenController::Instance(), nullptr);
    EXPECT_EQ(UIScreenController::Instance()->noOfMissionSetSlideIns().size(), 3u) << "the requests counted";
    advance(4.1);
    EXPECT_EQ(UIScreenController::NumberOfMissionSetSlideIns(), 2) << "the one on screen has left the queue";

    // Each banner counts up to the current multiplier less the set requests still waiting,
    // starting one below that. With multiplier 5 and two waiting, the first goes from x2 to x3;
    // with one waiting, x3 to x4; with none, x4 to x5. The last banner therefore ends on the
    // player's real multiplier.
    const std::pair<std::string, std::string> shown[] = {{"x2", "x3"}, {"x3", "x4"}, {"x4", "x5"}};
    for (const auto& [first, counted] : shown) {
        ASSERT_TRUE(showing(set));
        EXPECT_EQ(set->lineReward->text, first);
        // In the first pass the banner is about 0.1 s old on entry. The advances bring it to 1.6
        // s, past the change at 1.4 s, then to 3.9 s, just before it leaves at 4 s, and then past
        // 5 s, when the next one starts. The three advances add up to 5.05 s against a cycle of 5
        // s, and the excess accumulates with each pass, so changing one of them shifts the later
        // samples too.
        advance(1.5);
        EXPECT_EQ(set->lineReward->text, counted) << "the new number at 1.4 s";
        advance(2.3);
        EXPECT_TRUE(set->triggerSlideOut()) << "a multiplier banner stays 4 s";
        advance(1.25);  // slid out at 4 s, ready at 5 s
    }
    EXPECT_FALSE(showing(set));
    EXPECT_EQ(set->missionEffect(), nullptr) << "the pulse's last step removes the effect";
}

// The shipped scene's mission-set banner names its particle effect: the count-up adds it under the
// banner at 1.1 s.
TEST_F(SlideIns, TheShippedMissionSetBannerAddsItsEffectToTheCountUp) {
    std::ifstream in(VELMOR_SOURCE_DIR "/content/Scenes/MenuUI.scene.json");
    // Reads the whole scene as text and cuts out the value between the key and the next quote. For
    // "effectPrefab": "Fx/Star" this gives Fx/Star. The key must match to the character, including
    // the single space after the colon. If the file cannot be opened, the string is empty, the
    // search finds nothing and the assertion stops the test.
    const std::string scene((std::istreambuf_iterator<char>(in)), {});
    const std::string key = "\"effectPrefab\": \"";
    const std::size_t at = scene.find(key);
    ASSERT_NE(at, std::string::npos) << "the banner names no effect";
    const std::size_t from = at + key.size();
    set->effectPrefab = scene.substr(from, scene.find('"', from) - from);
    // The effect's name may contain folders, and copy_file does not create missing ones; it would
    // throw. The copy keeps the same relative name, so the name taken from the scene resolves
    // inside the test's directory.
    std::filesystem::create_directories(std::filesystem::path(dir.file(set->effectPrefab)).parent_path());
    std::filesystem::copy_file(VELMOR_SOURCE_DIR "/content/" + set->effectPrefab + ".node.json",
                               dir.file(set->effectPrefab + ".node.json"));
    PlayerInfo& p = PlayerInfo::Instance();
    p.currentMissionSet(4);
    p.Missions().missionCompletedSum(12);
    UIScreenController::QueueSlideIn(Request(SlideInType::MissionSet));
    // The two advances land at 1.0 s and 1.2 s, either side of the moment the effect is added.
    advance(1.0);
    EXPECT_EQ(set->missionEffect(), nullptr);
    advance(0.2);
    ASSERT_NE(set->missionEffect(), nullptr);
    EXPECT_EQ(set->missionEffect()->xform().localPosition(), (eng::Vec3{-48, -78, 0}));
}

// Each step of the panel's pulse starts when the tween before it ends: 2 at 1.4 s, 2.05 at 2.0 s,
// 0.95 at 2.4 s, back to 1 at 2.5 s (real time, also while paused).
TEST_F(SlideIns, TheMultiplierPanelPulsesStepByStepAsEachTweenEnds) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.currentMissionSet(4);
    p.Missions().missionCompletedSum(12);
    eng::Time::setTimeScale(0.0f);
    UIScreenController::QueueSlideIn(Request(SlideInType::MissionSet));
    const auto scale = [&] { return set->multiplierPanel->xform().localScale().x; };
    struct Step {
        double until;
        float scale;
    };
    double at = 0;
    // The samples lie 0.02 s after the changes at 1.4, 2.0 and 2.4 s. The advance runs in steps of
    // 0.01 s to keep frames that close to the boundaries; coarser frames could pass over a change
    // and read a scale that belongs to another tween.
    for (const Step& s :
         {Step{1.0, 1.0f}, Step{1.42, 2.0f}, Step{2.02, 2.05f}, Step{2.42, 0.95f}, Step{2.6, 1.0f}}) {
        advance(s.until - at, 0.01);
        at = s.until;
        EXPECT_NEAR(scale(), s.scale, 0.02) << "at " << s.until << " s";
    }
    EXPECT_NEAR(set->missionMultiplier->node().xform().localScale().x, 0.0f, 0.01)
        << "the number shrinks away";
    eng::Time::setTimeScale(1.0f);
}

TEST_F(SlideIns, PastTheStorylineTheSetBannerShowsTheSuperBoxForThreeSeconds) {
    auto& box = engine.world().create("Box", &set->node()).add<ui::Sprite>();
    set->superMysteryBox = &box;
    PlayerInfo& p = PlayerInfo::Instance();
    // With the storyline's count plus one at 30, set index 30 lies beyond its end. The banner then
    // has no multiplier to count up: the reward label is disabled as a component, the box is
    // enabled in its place, and the stay is 3 s instead of 4 s.
    p.currentMissionSet(30);
    p.Missions().missionCompletedSum(120);
    UIScreenController::QueueSlideIn(Request(SlideInType::MissionSet));
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(box.node().xform().localPosition(), (eng::Vec3{-61, -31, 0}));
    EXPECT_FALSE(set->lineReward->enabled());
    EXPECT_FLOAT_EQ(set->slideOutTimer(), 3.0f);
}

// The daily word's coin reward: the banner shows the amount the profile handed over, with its coin.
TEST_F(SlideIns, TheCoinRewardShowsItsAmountBesideTheCoin) {
    ui::Label& amount = labelUnder(*set, "CoinLabel");
    auto& icon = engine.world().create("CoinIcon", &set->node()).add<ui::Sprite>();
    auto& sizer = set->node().add<CoinLabelSizer>();
    sizer.coinLabel = &amount;
    sizer.coinIcon = &icon;
    set->coinLabelSizer = &sizer;
    // Both nodes are switched off first, so finding them active afterwards proves that the banner
    // turned them on.
    amount.node().activate(false);
    icon.node().activate(false);
    // The request carries no number, so the amount has to be handed over before it is queued: the
    // banner starts inside the queueing call and fills its label there. This kind shows on the
    // mission-set banner and has none of its own.
    UIScreenController::NewCoinAmount(1050);
    UIScreenController::QueueSlideIn(Request(SlideInType::LettersCompleteCoins));
    ASSERT_TRUE(showing(set));
    EXPECT_EQ(amount.text, "1050");
    EXPECT_TRUE(amount.node().isActiveSelf());
    EXPECT_TRUE(icon.node().isActiveSelf()) << "the coin shows with its amount";
    EXPECT_GE(sizer.cachedWidth, 1.0f);
}

// The amount banner of surveys, red packets, videos and shares: an empty line keeps the label's text,
// the survey's request shows the key, an award's finish type picks its icon and None keeps the last.
TEST_F(SlideIns, TheAmountBannerKeepsEmptyLinesAndShowsTheIconOfItsKind) {
    auto* b = &banner<UISlideInFinishSurveyHelper>("FinishSurvey");
    b->title1 = &labelUnder(*b, "Line1");
    b->title2 = &labelUnder(*b, "Line2");
    b->amount = &labelUnder(*b, "Amount");
    b->title1->text = "you got";
    b->title2->text = "keys";
    ui::Sprite* icons[3];
    int i = 0;
    // The order of the names fixes the indices used below: 0 is the key, 1 the coin and 2 the
    // activity icon.
    for (const char* name : {"Key", "Coin", "Activity"})
        icons[i++] = &engine.world().create(name, &b->node()).add<ui::Sprite>();
    b->_iconKey = icons[0], b->_iconCoin = icons[1], b->_iconActivity = icons[2];
    controller->finishSurveyHelper = b;
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    using F = UIScreenController::AwardFinshType;
    // The rows build on each other and cannot be reordered, since a row with empty lines expects
    // the texts of the row before. Row two keeps "reward" and "coins" and, with None, the coin
    // icon. Row three keeps the texts but switches to the key. Row four replaces the second line
    // alone, showing that the two lines are kept independently.
    const struct {
        Request request;
        const char *line1, *line2, *amount;
        bool key, coin, activity;
    } shown[] = {
        {Request(SlideInType::AwardFinish, F::Coin, "reward", "coins", 300), "reward", "coins", "300", false,
         true, false},
        {Request(SlideInType::AwardFinish, F::None, "", "", 5), "reward", "coins", "5", false, true, false},
        {Request(SlideInType::finishSurvey, "", "", 2), "reward", "coins", "2", true, false, false},
        {Request(SlideInType::AwardFinish, F::Activity, "", "pieces", 3), "reward", "pieces", "3", false,
         false, true},
        {Request(SlideInType::finishSurvey, "you got", "keys", 1), "you got", "keys", "1", true, false,
         false},
        {Request(SlideInType::AwardFinish, F::Key, "", "", 1), "you got", "keys", "1", true, false, false},
    };
    for (const auto& s : shown) {
        UIScreenController::QueueSlideIn(s.request);
        ASSERT_TRUE(showing(b)) << s.amount;
        EXPECT_EQ(b->title1->text, s.line1);
        EXPECT_EQ(b->title2->text, s.line2);
        EXPECT_EQ(b->amount->text, s.amount);
        EXPECT_EQ(icons[0]->node().isActiveSelf(), s.key) << s.line2 << " " << s.amount;
        EXPECT_EQ(icons[1]->node().isActiveSelf(), s.coin) << s.line2 << " " << s.amount;
        EXPECT_EQ(icons[2]->node().isActiveSelf(), s.activity) << s.line2 << " " << s.amount;
        for (int k = 0; k < 400 && controller->slideInActive(); ++k) advance(0.05);
        ASSERT_FALSE(controller->slideInActive());
    }
}

// Letters are joined by one space and the word's own space is kept without a colour tag, so the
// gap between B and C is three spaces wide: separator, space, separator. The shadow has the same
// layout with its own pair of colours. An empty word gives an empty text even with a count of 3.
TEST(CharacterEventWord, ColoursTheCollectedLettersAndSpacesThemOut) {
    const auto [text, shadow] = UISlideInCharacterEventHelper::BuildWord("AB C", 1, "a", "i", "sa", "si");
    EXPECT_EQ(text, "[a]A [a]B   [i]C");
    EXPECT_EQ(shadow, "[sa]A [sa]B   [si]C");
    EXPECT_EQ(UISlideInCharacterEventHelper::BuildWord("", 3, "a", "i", "sa", "si").first, "");
    EXPECT_EQ(slidein::SpacedOut("ABC"), "A B C");
    // These characters take several bytes each in UTF-8, so the spacing has to go between whole
    // characters; a space after each byte would break the text.
    EXPECT_EQ(slidein::SpacedOut("小明"), "小 明");
}

}  // namespace
