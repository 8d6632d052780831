/*
 * Checks the texts, layouts and switches on the label block that the celebration popup copies for
 * a revealed reward. A test takes a fresh copy of the block from the shipped popup prefab, runs
 * one setup on it and reads labels and nodes directly, without running a frame. A copy reads
 * screen, channel, SIM and share switch when it is made, so those must be set before the copy.
 * Some of its pointers and flags are static and follow the latest copy, which is why the fixture
 * resets them around each test. Expected texts are Chinese except in the test that switches to
 * English.
 */
#include "ui/celebration/CelebrationPopupLabelTemplate.h"

#include <functional>
#include <string>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectActivityManager.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/Corvala.h"
#include "pvp/duel/PVPManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;
using Characters::CharacterType;

namespace {

class LabelTemplateTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Loaded texts are dropped before the language is chosen, so that strings from an earlier
        // test's language cannot answer here.
        Strings::Unload();
        Strings::SetLanguage("chinese");
        CelebrationPopupLabelTemplate::ResetForTests();
        // 1280 by 720 is a landscape screen, and copies read the size when they are made. A test
        // that wants another shape has to set it before calling Copy.
        eng::Screen::setSize(1280, 720);
        popupTemplate = eng::Resources::loadTemplate("Prefabs/Popups/CelebrationPopup");
        ASSERT_NE(popupTemplate, nullptr);
        popupNode = &engine.world().clone(*popupTemplate);
        source = popupNode->findChild("RewardLabelTemplate");
        ASSERT_NE(source, nullptr);
    }
    // Tests change these statics freely, and some change them after their last copy, so they are
    // put back here and not in each test.
    void TearDown() override {
        CelebrationPopupLabelTemplate::ResetForTests();
        Globals::hasSIM = false;
        CollectActivityAssets::CollectActivityTitle.clear();
        Corvala::_CurrentChannel = Corvala::Channel::CHANNEL_FREE;
        eng::Screen::resetForTests();
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // A fresh copy, as the popup makes one per revealed reward.
    CelebrationPopupLabelTemplate& Copy() {
        eng::Node& n = engine.world().clone(*source, popupNode, false);
        // The copy is switched on before it is handed out, so its creation and enable work is done
        // by then: tests read its stored label position and the shared label pointers without a
        // frame in between.
        n.activate(true);
        auto* t = n.get<CelebrationPopupLabelTemplate>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // A missing label reads as a marker that no expected text equals, so the comparison fails with
    // a readable message instead of dereferencing null.
    static std::string Text(const ui::Label* l) { return l ? l->text : "<none>"; }
    // Looks at the node's own switch and ignores its parents. A null node counts as off, so a
    // check for off also passes when the node does not exist.
    static bool On(const eng::Node* n) { return n && n->isActiveSelf(); }

    eng::Engine engine;
    std::shared_ptr<const eng::Template> popupTemplate;
    eng::Node* popupNode = nullptr;
    // Points into the popup node's tree and is not owned here; it is valid as long as that node
    // lives.
    eng::Node* source = nullptr;
};

// Fields beyond these three keep their defaults, so a test adds just the ones its reward kind
// needs, such as a board type or a rank.
CelebrationReward Make(O origin, T type, int amount) {
    CelebrationReward r;
    r.origin = origin;
    r.rewardType = type;
    r.amount = amount;
    return r;
}

}  // namespace

TEST_F(LabelTemplateTest, EachRewardGetsItsTextsItsStartAlphaAndItsNormalLayoutRule) {
    struct Case {
        std::string what;
        std::function<void(CelebrationPopupLabelTemplate&)> setup;
        std::string big, sub;
        bool normalOn;  // the operation turns the normal layout on
        float alpha;
    };
    // Builds the reward at once and captures it by value, so the returned function can run later,
    // when the local reward is gone. The optional step fills in fields that belong to one kind of
    // reward.
    auto reward = [](T type, int amount, std::function<void(CelebrationReward&)> more = {}) {
        CelebrationReward r = Make(O::MysteryBox, type, amount);
        if (more) more(r);
        return [r](CelebrationPopupLabelTemplate& t) { t.SetupFor(r); };
    };
    const auto bouncer = static_cast<int>(Rovurirediz::BoardType::bouncer);
    const auto board = Rovurirediz::Find(Rovurirediz::BoardType::bouncer);
    // The cup ladder names the frame by its first row of the rank.
    std::string rank3;
    // The empty check makes the first row with rank 3 win, since several rows may share a rank and
    // later ones must not replace the name.
    for (const PvpLevelConfig& row : PVPManager::RankConfigList())
        if (row.Rank == 3 && rank3.empty()) rank3 = row.RankName();
    ASSERT_FALSE(rank3.empty());
    ASSERT_TRUE(board.has_value());
    // For a treasure reward the amount selects the treasure and is not a count. Amount 1 finds
    // this one with its name and info text, while 999 finds none and falls back to the general
    // word.
    const TreasureConfig* treasure = TreasureMgr::Instance().GetTreasureConfig(1, 1);
    ASSERT_NE(treasure, nullptr);
    const std::string treasureInfo = TreasureMgr::Instance().GetAdditionInfo(treasure->GetID());
    ASSERT_FALSE(treasureInfo.empty());
    // The collect-activity text contains this title, so it must be set before the cases run: an
    // amount of 5 then reads as five of the titled item.
    CollectActivityAssets::CollectActivityTitle = "端午集粽";
    // The table mixes rewards sent through SetupFor with direct calls to single setups. Doubled
    // amounts and count-up steps expect alpha 1, because their label is already on display, while
    // the plain rewards in the table start at 0, apart from the rank frames. Hero and legend
    // tickets show their name without the amount.
    const std::vector<Case> cases = {
        {"coins", reward(T::coins, 500), "", "", false, 0},
        {"count-up step", [](auto& t) { t.UpdateCoins(250, false); }, "250 金币", "", false, 1},
        {"power-up", reward(T::powerup, 3, [](auto& r) { r.powerupType = PowerupType::headstart2000; }),
         "3个超级冲刺", "开局直接冲刺一大段路！", true, 0},
        {"power-up doubled", [](auto& t) { t.SetupPowerup(PowerupType::scorebooster, 2, true); },
         "2个得分加倍器", "开局获得更高的得分倍数！", true, 1},
        {"one key", reward(T::keys, 1), "1把钥匙", "", true, 0},
        {"keys doubled", [](auto& t) { t.SetupKeys(6, true); }, "6把钥匙", "", true, 1},
        {"treasure keys", reward(T::treasureKey, 2), "2把宝藏钥匙", "", true, 0},
        {"hero tickets", reward(T::treasureTickHero, 7), "英雄寻宝券", "", true, 0},
        {"legend tickets", reward(T::treasureTickLegend, 1), "传说寻宝券", "", true, 0},
        {"treasure", reward(T::treasure, 1), "雷神之锤", treasureInfo, true, 0},
        {"treasure without a first level", reward(T::treasure, 999), "宝物", "", true, 0},
        {"normal boards", reward(T::normalBoard, 2), "2块滑板", "", false, 0},
        {"trophy", reward(T::trophy, 1, [](auto& r) { r.trophyType = 4; }), "金骷髅", "珍藏纪念品", false, 0},
        {"medal", reward(T::medal, 1), "新勋章！", "", false, 0},
        {"board unlocked", [](auto& t) { t.SetupSpecialBoard("Bouncer", true); }, "解锁\nBouncer", "", false,
         0},
        {"character not unlocked", [](auto& t) { t.SetupCharacter("Zeve", false); }, "Zeve", "", false, 0},
        {"event board", [](auto& t) { t.SetupEventSpecialBoard("Bouncer"); }, "试玩Bouncer！", "", false, 0},
        {"collect activity", reward(T::collectActivity, 5), "获得5个端午集粽", "", false, 0},
        {"red packet", reward(T::hongbao, 1), "", "", false, 0},
        {"cup rank frame", reward(T::pvpRank, 2, [](auto& r) { r.rank = 3; }), rank3 + "头像框", "", true, 1},
        {"frame of no cup rank", reward(T::pvpRank, 1, [](auto& r) { r.rank = 99; }), "头像框", "", true, 1},
        {"avatar frame", [](auto& t) { t.SetupAvatarFrame(AvatarFrameId::NewYear_2019, false); },
         "2019新春头像框", "", true, 1},
        {"board token", reward(T::boardToken, 2, [&](auto& r) { r.boardType = bouncer; }), "2个粽子", "",
         false, 0},
    };
    // A new copy per case keeps texts and switches of one setup from leaking into the next, and
    // the trace names the failing row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& t = Copy();
        // Set a visible start so that an operation that leaves them shows it.
        t.normalStateGO->activate(false);
        t.Alpha(1);
        c.setup(t);
        EXPECT_EQ(Text(t.bigLabel), c.big);
        // The small line of a board token depends on the board's price and the tokens held, so it
        // is checked in the token progress test instead.
        if (c.what != "board token") {
            EXPECT_EQ(Text(t.subLabel), c.sub);
        }
        EXPECT_EQ(On(t.normalStateGO), c.normalOn);
        EXPECT_FLOAT_EQ(t.Alpha(), c.alpha);
        EXPECT_FALSE(On(t.hongbao));
    }
    // A count-up step hides the brag button and the red-packet object as the setups do.
    auto& counted = Copy();
    // Both objects are switched on first; otherwise the checks below would pass even if the step
    // left them alone.
    counted.brag->activate(true);
    counted.hongbao->activate(true);
    counted.UpdateCoins(120, false);
    EXPECT_FALSE(On(counted.brag));
    EXPECT_FALSE(On(counted.hongbao));
}

TEST_F(LabelTemplateTest, TheSpecialLayoutsTurnTheNormalOneOffAndFillTheirOwnLines) {
    auto& jackpot = Copy();
    // The flag picks the jackpot layout, where the amount moves to the small line. The same call
    // without it writes the amount in the normal big line.
    jackpot.UpdateCoins(30000, true);
    EXPECT_FALSE(On(jackpot.normalStateGO));
    EXPECT_TRUE(On(jackpot.megaJackpotStateGO));
    EXPECT_EQ(Text(jackpot.jackpotBigLabel), "超级大奖！");
    EXPECT_EQ(Text(jackpot.jackpotSubLabel), "30000 金币");

    // The origin outranks the type here: keys from a mystery box use the normal layout, while keys
    // from an award fill the award layout and appear in its bottom line.
    auto award = Make(O::Award, T::keys, 3);
    award.awardTitle = "Runner";
    award.awardTierType = com::tovrik::awards::AwardTierType::Gold;
    auto& a = Copy();
    // Set to visible first, so that the 0 found afterwards must come from the setup.
    a.Alpha(1);
    a.SetupFor(award);
    EXPECT_FALSE(On(a.normalStateGO));
    EXPECT_TRUE(On(a.awardStateGO));
    EXPECT_FLOAT_EQ(a.Alpha(), 0);
    EXPECT_EQ(Text(a.awardTopDescriptionLabel), "Runner");
    EXPECT_EQ(Text(a.awardBigLabel), "金奖");
    EXPECT_EQ(Text(a.awardBottomDescriptionLabel), "+3 钥匙!");
    auto& diamond = Copy();
    diamond.SetupAward("Runner", 1, com::tovrik::awards::AwardTierType::Diamond);
    EXPECT_EQ(Text(diamond.awardBigLabel), "");

    auto& word = Copy();
    // The letters are spread out with single spaces, and a lone letter gets none.
    word.SetupCharacterWordEvent(3, "ABC");
    EXPECT_TRUE(On(word.characterEventStateGO));
    EXPECT_EQ(Text(word.characterEventWord), "A B C");
    // The text is wrapped in colour tags: the first sets the colour of the words and the last the
    // colour for what follows. The shadow label repeats the words with its own pair of colours.
    EXPECT_EQ(Text(word.characterEventWordNumber), "[092A53]集齐字母[FFFFFF]");
    EXPECT_EQ(Text(word.characterEventWordNumberShadow), "[9ED5FF]集齐字母[1E547F]");
    auto& one = Copy();
    one.SetupCharacterWordEvent(1, "Z");
    EXPECT_EQ(Text(one.characterEventWord), "Z");
    // Letters are split by character and not by byte. These two take three bytes each in UTF-8, so
    // a byte-wise split would tear them apart.
    EXPECT_EQ(CelebrationPopupLabelTemplate::SpacedLetters("跑酷"), "跑 酷");

    auto& social = Copy();
    social.SetupSocialsystemAwawrdTitleEvent("Best friend");
    EXPECT_FALSE(On(social.normalStateGO));
    EXPECT_TRUE(On(social.socialSystemStateGO));
    EXPECT_EQ(Text(social.socialSystemTitle), "Best friend");
}

TEST_F(LabelTemplateTest, TopRunRanksPickTheirLinesScaleAndWeekLine) {
    // Expected result per rank. The last member tells whether the week line moves down to make up
    // for a hidden big line.
    struct Case {
        int rank;
        std::string big;
        bool bigShown;
        float scale;
        bool weekMoved;
    };
    // Rank 1 is the champion line, 4 still reads as top ten, and 5 is the near miss with its line
    // scaled to 0.8. Ranks 0 and 6 lie on either side of that range and both hide the big line.
    for (const Case& c :
         {Case{1, "冠军", true, 1, false}, Case{4, "前十名", true, 1, false},
          Case{5, "差一点！", true, 0.8f, false}, Case{0, "", false, 1, true}, Case{6, "", false, 1, true}}) {
        SCOPED_TRACE(c.rank);
        auto& t = Copy();
        // Taken before the setup runs, so the move can be measured against the layout's own
        // position.
        const eng::Vec3 week = t.topRunWeekNr->node().xform().localPosition();
        t.SetupTopRun(123456, c.rank, 42);
        EXPECT_FALSE(On(t.normalStateGO));
        EXPECT_TRUE(On(t.topRunStateGO));
        EXPECT_EQ(Text(t.topRunTopDescriptionLabel), "每周排行");
        EXPECT_EQ(Text(t.topRunScore), "123456");
        EXPECT_EQ(Text(t.topRunWeekNr), "第42周");
        EXPECT_EQ(t.topRunBigLabel->node().isActiveSelf(), c.bigShown);
        if (c.bigShown) {
            EXPECT_EQ(Text(t.topRunBigLabel), c.big);
        }
        EXPECT_FLOAT_EQ(t.topRunBigLabel->node().xform().localScale().x, c.scale);
        // Old height minus new height, so a positive result means the line went down: 25 when the
        // big line is hidden, otherwise 0.
        const float dy = week.y - t.topRunWeekNr->node().xform().localPosition().y;
        EXPECT_FLOAT_EQ(dy, c.weekMoved ? 25.0f : 0.0f);
        if (c.weekMoved) {
            EXPECT_EQ(t.topRunWeekNr->fontSize, 30);
        }
        if (c.rank == 5) {
            EXPECT_EQ(Text(t.topRunMedalType), "下次加油");
        }
        if (c.rank == 1) {
            // The champion's medal line is switched off as a component, so its node may still be
            // active; that is why this asks the label and not the node.
            EXPECT_FALSE(t.topRunMedalType->enabled());
        }
    }
}

TEST_F(LabelTemplateTest, TokenProgressCountsTowardsTheTokenOutfitOrTheCharacter) {
    auto& p = PlayerInfo::Instance();
    // Slick's first outfit is unlocked by tokens: the progress counts towards it.
    ASSERT_TRUE(CharacterThemes::HasThemeUnlockByToken(CharacterType::slick));
    const auto* outfits = CharacterThemes::TryGetCustomThemesForChar(CharacterType::slick);
    int price = 0;
    // Takes the price of the first outfit that tokens unlock, skipping outfits unlocked in other
    // ways.
    for (const auto& o : *outfits)
        if (o.unlockType == Characters::UnlockType::tokens) {
            price = o.price;
            break;
        }
    // The test collects the price less 5, which has to be a positive number of tokens.
    ASSERT_GT(price, 5);
    p.Collection().CollectToken(CharacterType::slick, price - 5, false, false);
    auto& near = Copy();
    // With 5 tokens missing and 3 in this reward, 2 remain. The count of 999 passed in is ignored,
    // because a character with a token outfit takes its progress from the collection.
    near.SetupToken(CharacterType::slick, 3, 999, false);
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with". The text after it is left open.
    EXPECT_EQ(near.subLabel->text.rfind("再收集2个即可解锁", 0), 0u) << near.subLabel->text;
    EXPECT_EQ(near.bigLabel->text.rfind("3个", 0), 0u);
    auto& done = Copy();
    // A reward of exactly the 5 missing tokens leaves none to collect, so the line must change
    // from counting to unlocking.
    done.SetupToken(CharacterType::slick, 5, 999, false);
    EXPECT_EQ(done.subLabel->text.rfind("解锁", 0), 0u) << done.subLabel->text;
    EXPECT_EQ(done.subLabel->text.find("再收集"), std::string::npos);

    // A character without token outfits: the caller's count of tokens left decides.
    CharacterType plain = CharacterType::slick;
    // Not every number need be a known character, so the row is looked up before its outfits are
    // asked about. The scan stops at the first match.
    for (int c = 0; c < 100; ++c) {
        const auto type = static_cast<CharacterType>(c);
        if (Characters::Find(type) && !CharacterThemes::HasThemeUnlockByToken(type)) {
            plain = type;
            break;
        }
    }
    ASSERT_NE(plain, CharacterType::slick);
    auto& left = Copy();
    // The 7 is shown as given, so the caller has to pass the count that remains after this reward;
    // the amount of 1 is not taken off again. The last argument is the doubled case, which keeps
    // the label visible.
    left.SetupToken(plain, 1, 7, true);
    EXPECT_EQ(left.subLabel->text.rfind("再收集7个即可解锁", 0), 0u) << left.subLabel->text;
    EXPECT_FLOAT_EQ(left.Alpha(), 1);
    auto& unlock = Copy();
    unlock.SetupToken(plain, 1, 0, false);
    EXPECT_EQ(unlock.subLabel->text.rfind("解锁", 0), 0u);
    // With no outfit to name, the unlock text stays on one line.
    EXPECT_EQ(unlock.subLabel->text.find('\n'), std::string::npos);

    // Board tokens count the rice dumplings already collected.
    const auto board = Rovurirediz::Find(Rovurirediz::BoardType::bouncer);
    ASSERT_TRUE(board.has_value());
    auto& bt = Copy();
    bt.SetupBoardToken(Rovurirediz::BoardType::bouncer, 1);
    // No board tokens were collected before, so the reward's single token leaves the price less 1.
    // A board priced at 1 would be unlocked straight away, hence the other branch.
    if (board->price - 1 >= 1) {
        EXPECT_EQ(bt.subLabel->text.rfind("再收集" + std::to_string(board->price - 1) + "个即可解锁", 0), 0u)
            << bt.subLabel->text;
    } else {
        EXPECT_EQ(bt.subLabel->text.rfind("解锁", 0), 0u);
    }
}

TEST_F(LabelTemplateTest, EnglishNamesReadAsWordsWithTheirAmounts) {
    // The fixture chose Chinese, so its texts are unloaded before English is selected and before
    // the first copy is made.
    Strings::Unload();
    Strings::SetLanguage("english");
    auto& tokens = Copy();
    tokens.SetupToken(CharacterType::slick, 15, 999, false);
    const auto row = Characters::Find(CharacterType::slick);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(tokens.bigLabel->text.rfind("15 ", 0), 0u) << tokens.bigLabel->text;
    EXPECT_GT(tokens.bigLabel->text.size(), 3u) << "the amount and the token's name apart";
    EXPECT_EQ(tokens.bigLabel->text.back(), 's') << "more than one: " << tokens.bigLabel->text;
    // Cuts the three characters of "15 " from the front and the plural s from the end, leaving the
    // singular name that the single-token label below must show after its "1 ".
    const std::string name = tokens.bigLabel->text.substr(3, tokens.bigLabel->text.size() - 4);
    // The token outfit is named with its character's name, whatever its title says.
    EXPECT_NE(tokens.subLabel->text.find("Zeve's Zeve Kid"), std::string::npos) << tokens.subLabel->text;
    auto& one = Copy();
    one.SetupToken(CharacterType::slick, 1, 999, false);
    EXPECT_EQ(one.bigLabel->text, "1 " + name);
    // A board named "... Board" is not called "... Board Board"; one named otherwise gets the word.
    auto& rio = Copy();
    CelebrationReward board = Make(O::BoardUnlock, T::specialBoard, 1);
    // The same reward is reused for three boards. Its power stays at the default until the last
    // one, because setting it turns the reveal into a board theme.
    board.boardType = static_cast<int>(Rovurirediz::BoardType::rioBoard01);
    rio.SetupFor(board);
    EXPECT_NE(rio.bigLabel->text.find("Rio Board"), std::string::npos) << rio.bigLabel->text;
    EXPECT_EQ(rio.bigLabel->text.find("Board Board"), std::string::npos) << rio.bigLabel->text;
    // Nor is one whose name ends in the word in small letters.
    auto& star = Copy();
    board.boardType = static_cast<int>(Rovurirediz::BoardType::starboard);
    star.SetupFor(board);
    EXPECT_NE(star.bigLabel->text.find("Starboard"), std::string::npos) << star.bigLabel->text;
    EXPECT_EQ(star.bigLabel->text.find("Starboard Board"), std::string::npos) << star.bigLabel->text;
    // A board theme's reveal names the theme by its power.
    auto& themed = Copy();
    board.boardType = static_cast<int>(Rovurirediz::BoardType::miami);
    board.boardPower = static_cast<int>(Hoverboard::BoardAbility::Glider);
    themed.SetupFor(board, false);
    const std::string power =
        HoverboardThemes::GetBoardPowerName(Rovurirediz::BoardType::miami, Hoverboard::BoardAbility::Glider);
    // Searching for an empty name would succeed in any text, so the check below means something
    // only if the name has content.
    ASSERT_FALSE(power.empty());
    EXPECT_NE(themed.bigLabel->text.find(power), std::string::npos) << themed.bigLabel->text;
    EXPECT_EQ(themed.bigLabel->text.find("Board"), std::string::npos) << themed.bigLabel->text;
}

TEST_F(LabelTemplateTest, TheUnlockRulePlacesTheBigLineAndTheBragButton) {
    auto& shown = Copy();
    // The position the copy stored for its big line, against which both placements are measured.
    const eng::Vec3 base = shown.originalBigLabelPos;
    shown.SetupCharacter("Zeve", true);
    // With the unlock word the text takes two lines and stays at the stored height; the name alone
    // further down is placed 40 higher.
    EXPECT_EQ(shown.bigLabel->text, "解锁\nZeve");
    EXPECT_FLOAT_EQ(shown.bigLabel->node().xform().localPosition().y, base.y);
    EXPECT_FALSE(On(shown.brag)) << "the share switch is off";
    auto& name = Copy();
    name.SetupSpecialBoard("Bouncer", false);
    EXPECT_FLOAT_EQ(name.bigLabel->node().xform().localPosition().y, base.y + 40);
}

// The share popup shows the labels of the last copy again when it closes: a copy removed meanwhile (the
// celebration cleared its slots) leaves it nothing to touch, where it used to reach freed labels.
TEST_F(LabelTemplateTest, TheSharedLabelsGoWithTheirCopy) {
    auto& t = Copy();
    // The shared pointers belong to the class and point at the labels of the copy made last.
    ASSERT_EQ(CelebrationPopupLabelTemplate::bigLabelClone, t.bigLabel);
    ASSERT_NE(t.bigLabel, nullptr);
    // The node is destroyed at once and no frame follows, so the pointers have to be cleared
    // during the destruction itself.
    engine.world().destroyNow(t.node());
    EXPECT_EQ(CelebrationPopupLabelTemplate::bigLabelClone, nullptr);
    EXPECT_EQ(CelebrationPopupLabelTemplate::subLabelClone, nullptr);
}

TEST_F(LabelTemplateTest, CreationAndEnableFollowTheScreenTheChannelTheSimAndTheShareSwitch) {
    auto& t = Copy();
    // A landscape screen (ratio above 0.624) brings the small line up to -25, but never into the big
    // line's box: this layout's big line reaches below that, so the small one stands just under it.
    const eng::Vec3 sub = t.subLabel->node().xform().localPosition();
    // The position is the middle of the label, so its lower edge lies half the height below. The
    // small line's upper edge is worked out the same way and must meet it exactly.
    const float bigBottom =
        t.bigLabel->node().xform().localPosition().y - static_cast<float>(t.bigLabel->height) / 2;
    EXPECT_LE(sub.y, -25.0f);
    EXPECT_FLOAT_EQ(sub.y + static_cast<float>(t.subLabel->height) / 2, bigBottom);
    EXPECT_FLOAT_EQ(sub.z, -5);
    EXPECT_EQ(CelebrationPopupLabelTemplate::bigLabelClone, t.bigLabel);
    EXPECT_EQ(CelebrationPopupLabelTemplate::subLabelClone, t.subLabel);
    EXPECT_TRUE(On(t.normalStateGO));
    // The badge on the share box is off because the fixture leaves the SIM flag unset.
    EXPECT_FALSE(On(&t.box->node()));

    // 1080 by 1920 has a ratio of 0.5625, below the 0.624 limit. The size changes before the copy
    // is made because the line is placed at that moment.
    eng::Screen::setSize(1080, 1920);
    auto& tall = Copy();
    EXPECT_FLOAT_EQ(tall.subLabel->node().xform().localPosition().y, -50) << "keeps its layout position";

    // On the China Mobile channel the brag button is gone for good.
    Corvala::_CurrentChannel = Corvala::Channel::CHANNEL_CM;
    // The channel is read when the copy is made. The character setup that follows has no check of
    // its own: it must simply get through without a brag button.
    auto& cm = Copy();
    EXPECT_EQ(cm.brag, nullptr);
    cm.SetupCharacter("Zeve", true);
    // Back to the free channel, or the next copies would lose their brag button too.
    Corvala::_CurrentChannel = Corvala::Channel::CHANNEL_FREE;

    // The share-box badge shows with a SIM card, the share switch on and no share box today.
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"SharePictureEnable", "true"}});
    auto& badge = Copy();
    // The SIM flag and the share switch were both set before this copy, which is what turns its
    // badge on.
    EXPECT_TRUE(On(&badge.box->node()));
    badge.SetupCharacter("Zeve", true);
    // The same setup left the button hidden in the test with the share switch off, so the switch
    // makes the difference.
    EXPECT_TRUE(On(badge.brag));
    // The popup's continue text stays off the picture while the share runs.
    ui::Label& cont = engine.world().create("Continue").add<ui::Label>();
    CelebrationPopup::continueLabelClone = &cont;
    badge.BragToFriends();
    EXPECT_FALSE(On(badge.brag));
    // The hidden button is remembered in a static pointer, so that later code can find it again
    // after the share.
    EXPECT_EQ(CelebrationPopupLabelTemplate::bragClone, badge.brag);
    EXPECT_FALSE(cont.enabled());
    CelebrationPopup::continueLabelClone = nullptr;
    // Choosing the red packet's share: its popup may show, the picture share's is not chosen.
    CelebrationPopup::isShowSharePopup = true;
    badge.ShareHongbao();
    EXPECT_TRUE(CelebrationPopupLabelTemplate::isShareHongbao);
    EXPECT_TRUE(CelebrationPopup::canShowHongbaoPopup);
    EXPECT_FALSE(CelebrationPopup::isShowSharePopup);
    // These flags are static, and the one of the popup is not reset in tear-down, so both are
    // lowered here for the tests that follow.
    CelebrationPopupLabelTemplate::isShareHongbao = false;
    CelebrationPopup::canShowHongbaoPopup = false;
    OnlineSettings::SetForTests({});
}

// The picture kind is derived from the reward alone, so no engine or fixture is needed.
TEST(LabelTemplatePieces, BragPictureKindsFollowTheRewardOnDisplay) {
    CelebrationReward board = Make(O::BoardUnlock, T::specialBoard, 1);
    // A power other than 0 marks a board theme, while 0 means the board itself is new.
    board.boardPower = 2;
    EXPECT_EQ(CelebrationPopupLabelTemplate::PrintScreenKindFor(&board), PrintScreenType::FromNewBoardTheme);
    board.boardPower = 0;
    EXPECT_EQ(CelebrationPopupLabelTemplate::PrintScreenKindFor(&board), PrintScreenType::FromNewHoverBoard);
    CelebrationReward character = Make(O::CharacterUnlock, T::character, 1);
    EXPECT_EQ(CelebrationPopupLabelTemplate::PrintScreenKindFor(&character),
              PrintScreenType::FromNewCharacter);
    // An outfit index of 1 makes it a new theme; with the default index the same reward counted as
    // a new character.
    character.characterOutfitIndex = 1;
    EXPECT_EQ(CelebrationPopupLabelTemplate::PrintScreenKindFor(&character), PrintScreenType::FromNewTheme);
    // With no reward on display the general celebration picture is chosen.
    EXPECT_EQ(CelebrationPopupLabelTemplate::PrintScreenKindFor(nullptr), PrintScreenType::FromCelebration);
    // Each colour channel becomes two upper-case hex digits, padded with a zero: 9 gives 09, 42
    // gives 2A and 83 gives 53. The alpha of 255 is left out of the tag.
    EXPECT_EQ(CelebrationPopupLabelTemplate::ColorTag({9, 42, 83, 255}), "[092A53]");
}
