// The folding part of the shop's rows, on the shipped row templates: which rows open by themselves,
// what an open row offers (the buy or the video button), a forced opening undone on a later showing,
// and the free label of the box rows under the diamond VIP cards.
#include "meta/progression/ContentChange.h"

#include <gtest/gtest.h>

#include "../../ui/framework/ShippedStrings.h"
#include "../profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "shop/vip/VIP.h"
#include "shop/vip/VIPManager.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/VideoAds.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {
using P = PowerupType;

class Owner : public eng::Script, public UpgradeRowOwner {};

class FoldingRows : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerInfo::Reset();
        eng::Prefs::deleteAll();
        uiframework::registerTypes();
        UpgradeHelper::registerType();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        OnlineSettings::SetForTests({{"VideoUpgradePowerup", "true"}});
        PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
        // Every tiered power-up but the coin magnet is past the tiers the video may raise.
        for (P t : {P::jetpack, P::supersneakers, P::doubleMultiplier})
            PlayerInfo::Instance()._upgradeTiers[t] = 2;
        PlayerInfo::Instance()._upgradeTiers[P::coinmagnet] = 1;
        list = &engine.world().create("List");
        owner = &list->add<Owner>();
    }
    void TearDown() override {
        testkit::NoVideos();
        testkit::ClearEvent();
        VIPManager::ResetForTests();
        OnlineSettings::SetForTests({});
        Strings::Unload();
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
        ProfileTest::TearDown();
    }
    UpgradeHelper& row(P type, bool tiered) {
        auto tpl = eng::Resources::loadTemplate(tiered ? "Prefabs/UI/UpgradeRowPermanent"
                                                       : "Prefabs/UI/UpgradeRowSingle");
        EXPECT_NE(tpl, nullptr);
        UpgradeHelper& r = *engine.world().clone(*tpl, list).get<UpgradeHelper>();
        tiered ? r.InitPermanent(type) : r.InitSingle(type);
        owner->cachedUpgradeHelpers.push_back(&r);
        engine.runFrame();  // the row's start step
        settle();
        return r;
    }
    // Past the end of every fold tween.
    void settle() { engine.runFrame(0.2); }
    static bool shown(const eng::Node* n) { return n && n->isActiveSelf(); }
    static ContentChange& folding(UpgradeHelper& r) { return *r.contentChanger; }

    eng::Engine engine;
    eng::Node* list = nullptr;
    Owner* owner = nullptr;
};

}  // namespace

TEST_F(FoldingRows, TheVideoSkipAndTheJackpotBoxOpenTheirRowsByThemselves) {
    struct Case {
        const char* what;
        P type;
        bool tiered, jackpot, video;
        bool open, buyShown, videoShown;
    };
    const Case cases[] = {
        {"the video skip's power-up", P::coinmagnet, true, false, true, true, false, true},
        {"no video ready", P::coinmagnet, true, false, false, false, false, false},
        {"past the video's tiers", P::jetpack, true, false, true, false, false, false},
        {"the box under the jackpot", P::mysterybox, false, true, false, true, true, false},
        {"the box without it", P::mysterybox, false, false, false, false, false, false},
        {"another row under the jackpot", P::scorebooster, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::ScheduleEvent(c.jackpot ? TGEventType::BiggerJackpot : TGEventType::None);
        if (c.video)
            testkit::OfferVideos({Upgrades::kVideoUpgradePlacement});
        else
            testkit::NoVideos();
        UpgradeHelper& r = row(c.type, c.tiered);
        ContentChange& f = folding(r);
        EXPECT_EQ(f.foldedOut, c.open);
        EXPECT_EQ(r.animState() == UpgradeHelper::AnimState::Open, c.open);
        EXPECT_EQ(shown(f.button), c.buyShown);
        EXPECT_EQ(shown(r.videoButton), c.videoShown);
        EXPECT_EQ(shown(f.openButton), !c.open) << "the open button is the folded row's";
        EXPECT_EQ(shown(&f.descriptionText->node()), c.open);
    }
}

TEST_F(FoldingRows, AForcedOpeningClosesOnceItsReasonIsGoneWhileThePlayersOpeningStays) {
    testkit::OfferVideos({Upgrades::kVideoUpgradePlacement});
    UpgradeHelper& magnet = row(P::coinmagnet, true);
    ASSERT_TRUE(folding(magnet).foldedOut);
    UpgradeHelper& sneakers = row(P::supersneakers, true);
    sneakers.OnClick();  // the player opens it: the forced row closes, one open row per list
    settle();
    EXPECT_TRUE(folding(sneakers).foldedOut);
    EXPECT_FALSE(folding(magnet).foldedOut);
    EXPECT_TRUE(shown(folding(sneakers).button)) << "no video skip: the buy button";

    // Its reason gone while another row's opening has closed it: a fold only toggles, so the forced
    // row is not turned open by its undoing.
    testkit::NoVideos();
    magnet.node().activate(false);
    magnet.node().activate(true);
    settle();
    EXPECT_FALSE(folding(magnet).foldedOut);
    EXPECT_TRUE(shown(folding(magnet).openButton));
    EXPECT_TRUE(folding(sneakers).foldedOut);
    testkit::OfferVideos({Upgrades::kVideoUpgradePlacement});

    // The magnet is reopened by force on its next showing while its video is still offered.
    sneakers.OnClick();
    magnet.node().activate(false);
    magnet.node().activate(true);
    EXPECT_TRUE(folding(magnet).foldedOut);

    // No video any more: the next showing closes the forced row but leaves the player's row open.
    testkit::NoVideos();
    sneakers.OnClick();
    EXPECT_TRUE(folding(sneakers).foldedOut);
    for (UpgradeHelper* r : {&magnet, &sneakers}) {
        r->node().activate(false);
        r->node().activate(true);
    }
    EXPECT_FALSE(folding(magnet).foldedOut);
    EXPECT_TRUE(folding(sneakers).foldedOut);
}

TEST_F(FoldingRows, TheBoxRowsReadFreeOnlyWhileTheOwnedDiamondCardGivesTheirBoxes) {
    const ShippedStringsIn chinese("chinese");
    struct Case {
        const char* what;
        P type;
        bool diamond;
        int diamondFree;
        bool newDiamond;
        int newDiamondFree;
        bool free;
    };
    const Case cases[] = {
        {"diamond with free boxes", P::mysterybox, true, 1, false, 0, true},
        {"diamond without, the new one with", P::mysterybox, true, 0, true, 2, false},
        {"only the new diamond", P::supermysterybox, false, 0, true, 1, true},
        {"no card", P::mysterybox, false, 1, false, 1, false},
        {"another row", P::scorebooster, true, 1, true, 1, false},
    };
    OnlineSettings::SetForTests({{"IsMysteryBoxOn", "true"}, {"IsShowMysteryBox", "true"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VIPManager::ResetForTests();
        VIPManager& vips = VIPManager::Instance();
        vips.Diamond().HasBought(c.diamond);
        vips.NewDiamond().HasBought(c.newDiamond);
        for (VIP* card : {&vips.Diamond(), static_cast<VIP*>(&vips.NewDiamond())}) {
            const int n = card == &vips.Diamond() ? c.diamondFree : c.newDiamondFree;
            card->RewardData.FreeMysteryboxTimes = c.type == P::mysterybox ? n : 0;
            card->RewardData.FreeSuperMysteryboxTimes = c.type == P::supermysterybox ? n : 0;
        }
        UpgradeHelper& r = row(c.type, false);
        r.OnClick();
        settle();
        EXPECT_EQ(folding(r).buyButtonLabel->text == "免费", c.free);
    }
}
