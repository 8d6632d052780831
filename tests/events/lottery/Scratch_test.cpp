// The scratch card: the award button's table, the weighted award and its outfit or theme, the activity
// record and its reset, the rubbed cover (counted as it goes, kept as a PNG picture across a restart)
// and the popup on its shipped layout scratched by scripted touches, with a board award's 3D preview.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "events/activities/SpecificActivity.h"
#include "events/lottery/ScratchActivityManager.h"
#include "events/lottery/ScratchPopup.h"
#include "framework/events/Layers.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/transport/ImageCacheMgr.h"
#include "testkit/InputScript.h"
#include "testkit/TempDir.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace scratchtest {

using T = ScratchGenerateAwardType;
using Json = nlohmann::ordered_json;

// Base fixture for the whole card. The preferences, the profile, the activity list and the
// managers are process-wide statics, so state left by one test would reach the next; SetUp puts
// them back first, and TearDown clears them again except for the preferences, which the next SetUp
// discards.
class ScratchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        ScratchActivityManager::ResetForTests();
        // A fixed seed makes the draws repeat from run to run, so the tests that loop until they
        // have seen enough awards cannot pass once and fail the next time.
        ScratchAwardGenerator::Random().seed(3);
        SpecificActivity::listActivitySystem.clear();
    }
    void TearDown() override {
        SpecificActivity::listActivitySystem.clear();
        ScratchActivityManager::ResetForTests();
        PlayerInfo::Reset();
    }
    static ScratchActivityManager& mgr() { return ScratchActivityManager::Instance(); }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }
    // As a member it is built before SetUp and undone only after TearDown, so both run with it in
    // place.
    testkit::ScopedDataPath data;
};

// The state is worked out by a static function from plain values, so every row runs without a
// popup, a layout or a stored award.
TEST_F(ScratchTest, TheAwardButtonFollowsItsTable) {
    const auto text = [](const char* id) { return Strings::Get(std::string_view(id)); };
    struct Case {
        bool A, G, S;
        std::optional<T> t;
        bool present;
        // Empty means that the function gives no label at all. Comparing optionals keeps that
        // apart from an empty text, which would be a different result.
        std::optional<std::string> label;
        bool enabled, greyed;
    };
    // The type matters as well as the flags: with all three flags true, CharacterTheme0 leaves the
    // button enabled with the experience label, while Coins2W greys it out. In these rows a button
    // is greyed exactly when it is disabled.
    const Case cases[] = {
        {false, false, false, T::Coins2W, true, text("SCRATCH_SHARE_AGAIN"), true, false},
        {false, true, true, std::nullopt, false, text("SCRATCH_SHARE_NONE"), false, true},
        {true, false, false, T::CharacterTheme1, true, text("SCRATCH_EXPERIENCE_AWARD"), true, false},
        {true, false, true, T::HoverboardAbility0, true, text("SCRATCH_EXPERIENCE_AWARD"), true, false},
        {true, false, false, T::TheFirstRealAward, true, text("SCRATCH_GET_AWARD"), true, false},
        {true, false, false, T::Coins2W, true, text("SCRATCH_GET_AWARD"), true, false},
        {true, true, false, T::Coins2W, true, text("SCRATCH_SHARE_AGAIN"), true, false},
        {true, true, true, T::CharacterTheme0, true, text("SCRATCH_EXPERIENCE_AWARD"), true, false},
        {true, true, true, T::Coins2W, true, text("SCRATCH_HAS_AWARD"), false, true},
        {true, true, true, std::nullopt, true, text("SCRATCH_HAS_AWARD"), false, true},  // an undefined name
        {true, true, true, std::nullopt, false, std::nullopt, true, false},              // nothing stored
        {true, false, false, std::nullopt, true, std::nullopt, true, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The trace gives the row's index, counted from 0, since the expectations below look the
        // same for each row.
        SCOPED_TRACE(i);
        const auto s = ScratchActivityPopup::AwardButtonState(c.A, c.G, c.S, c.t, c.present);
        EXPECT_EQ(s.label, c.label);
        EXPECT_EQ(s.enabled, c.enabled);
        EXPECT_EQ(s.greyed, c.greyed);
    }
}

// Each call rewrites the shared weight table before it draws, so the entries read after a call are
// the weights that call used. The two arguments land in entries 6 and 7, in that order.
TEST_F(ScratchTest, RealPrizeWeightsTakeFromNothingAndZeroWeightsAreNeverDrawn) {
    ScratchAwardGenerator::GenerateAward(0.5f, 0.25f);
    const auto& e = ScratchAwardGenerator::Entries();
    EXPECT_EQ(e[0].weight, 0.0f) << "None driven to 0";
    EXPECT_EQ(e[6].weight, 0.5f);
    EXPECT_EQ(e[7].weight, 0.25f);
    std::set<T> seen;
    // With both real weights at 0, 3000 draws are enough to meet the ordinary awards checked
    // below, while a zero-weight entry that could still be drawn would very likely show up.
    for (int i = 0; i < 3000; ++i) {
        const auto award = ScratchAwardGenerator::GenerateAward(0.0f, 0.0f);
        seen.insert(award.type);
        const auto& w = ScratchAwardGenerator::Entries();
        // The drawn entry is looked up by its type, so this check does not depend on the table's
        // order, unlike the fixed indices used above.
        for (const auto& entry : w)
            if (entry.type == award.type) {
                ASSERT_GT(entry.weight, 0.0f) << ScratchAwardTypeName(award.type);
            }
    }
    EXPECT_FALSE(seen.count(T::TheFirstRealAward) || seen.count(T::TheSecondRealAward));
    EXPECT_TRUE(seen.count(T::HoverboardAbility0) && seen.count(T::Coins2W));
    // Weights that are no numbers count as 0.
    ScratchAwardGenerator::GenerateAward(std::numeric_limits<float>::quiet_NaN(), -3.0f);
    // Entry 6 was given the NaN and entry 7 the -3. A negative weight is held at 0 too, so it
    // can't reduce the sum of the others.
    EXPECT_EQ(ScratchAwardGenerator::Entries()[6].weight, 0.0f);
    EXPECT_EQ(ScratchAwardGenerator::Entries()[7].weight, 0.0f);
}

TEST_F(ScratchTest, AnOutfitOrThemeIsOneThePlayerLacks) {
    // The first character with exactly two custom themes, and the first with three or more. Only
    // the former is required; the checks on the latter are skipped when the catalogue has none.
    std::optional<Characters::CharacterType> two, three;
    for (const auto& [c, themes] : CharacterThemes::characterCustomThemes) {
        if (themes.size() == 2 && !two) two = c;
        if (themes.size() >= 3 && !three) three = c;
    }
    ASSERT_TRUE(two);
    // Outfits are numbered from 1. With 1 owned, 2 is the only one left of the pair, so a pick
    // that lands on 1 has to be exchanged for it.
    p().Collection().UnlockTheme(*two, 1, false);
    if (three) {
        p().Collection().UnlockTheme(*three, 1, false);
        p().Collection().UnlockTheme(*three, 2, false);
    }
    // The pick is random, so one right answer proves little; the rule has to hold on each of the
    // 50.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(ScratchAwardGenerator::PickCharacterTheme(*two), 2) << "swapped to the locked outfit";
        if (three) {
            // Owning both 1 and 2 leaves nothing to exchange between them, so the pick has to move
            // on to number 3 or higher.
            ASSERT_GE(ScratchAwardGenerator::PickCharacterTheme(*three), 3) << "past the first two";
        }
    }
    std::optional<Rovurirediz::BoardType> board;
    for (const auto& [b, themes] : HoverboardThemes::hoverboardCustomThemes())
        if (themes.size() >= 2) {
            board = b;
            break;
        }
    ASSERT_TRUE(board);
    auto& custom = p().Boards().hoverboardCustomizationData();
    custom.SetThemeAcquired(*board, HoverboardThemes::GetThemeIdentifier(*board, 0), 0, false);
    // Board themes are numbered from 0, unlike the outfits. Index 0 was acquired above, so the
    // answer is 1 each time.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(ScratchAwardGenerator::PickBoardTheme(*board), 1);
}

// LoadData compares the running activity's game id with the one it last saw. A new id wipes the
// card's flags and stored award, while the same id keeps them.
TEST_F(ScratchTest, ANewActivityResetsTheCardAndGoodsKeepTheirIdOrder) {
    SpecificActivitySystem entry;
    entry.gameId = 5;
    entry.sortId = 9;
    SpecificActivity::listActivitySystem = {entry};
    // These four values are the traces of an earlier, finished card. After the load none of them
    // may be left, or the new activity would open with the old award.
    PlayerInfoPrizes::HasScratchAward(true);
    PlayerInfoPrizes::HasGetScratchAward(true);
    eng::Prefs::setString(ScratchPrefs::kAwardType, "Coins2W");
    eng::Prefs::setInt(ScratchPrefs::kHasScratch, 1);
    // The goods are out of order on purpose, and ordered_json keeps them as written, so the
    // ascending ids below come from LoadData and not from the parser. The amount is a string, "3",
    // to show that it is read as a number too.
    const Json record =
        Json::parse(R"({"scrape":1,"goods":{"3004":{"goodsProb":0.25,"goodsNum":"3","limitNum":2,
        "exchangeNum":"背包"},"3009":{"goodsProb":1},"3002":{"goodsProb":"abc"}}})");
    mgr().LoadData(record);
    EXPECT_FALSE(PlayerInfoPrizes::HasScratchAward());
    EXPECT_FALSE(PlayerInfoPrizes::HasGetScratchAward());
    EXPECT_FALSE(eng::Prefs::hasKey(ScratchPrefs::kAwardType));
    EXPECT_FALSE(eng::Prefs::hasKey(ScratchPrefs::kHasScratch));
    EXPECT_TRUE(mgr().isGetScratchAwardSever);
    // Three goods go in and two come out: sorted they are 3002, 3004 and 3009, and the last is
    // left out.
    ASSERT_EQ(mgr().listScratchObject.size(), 2u);
    EXPECT_EQ(mgr().listScratchObject[0].id, 3002);
    // "abc" gives weight 0 but does not drop the goods, so 3002 still holds the first place and
    // 3004 stays second.
    EXPECT_EQ(mgr().listScratchObject[0].goodsProb, 0.0f) << "a weight that is no number";
    EXPECT_EQ(mgr().listScratchObject[1].id, 3004);
    EXPECT_EQ(mgr().listScratchObject[1].goodsProb, 0.25f);
    EXPECT_EQ(mgr().listScratchObject[1].totalAmount, 3);
    EXPECT_EQ(mgr().listScratchObject[1].goodsName, "背包");

    // The same game id leaves the card alone; a list led by another sort id makes it inactive.
    PlayerInfoPrizes::HasScratchAward(true);
    // This record has no goods. The two loaded before stay, so an empty reply does not clear the
    // list.
    mgr().LoadData(Json::object());
    EXPECT_TRUE(PlayerInfoPrizes::HasScratchAward());
    EXPECT_EQ(mgr().listScratchObject.size(), 2u);
    entry.sortId = 5;
    SpecificActivity::listActivitySystem = {entry, entry};
    EXPECT_FALSE(mgr().IsScratchActivityActive());
}

TEST_F(ScratchTest, TheCoverCountsAsItGoesAndRevealsPastFortyPercent) {
    ScratchCover cover;
    EXPECT_EQ(cover.cleared(), 0);
    // Brush takes its point as fractions of the picture and returns how many pixels this stroke
    // newly cleared, not the running total.
    const int first = cover.Brush(0.5f, 0.5f);
    EXPECT_GT(first, 0);
    EXPECT_EQ(cover.Brush(0.5f, 0.5f), 0) << "a cleared pixel counts once";
    // Recount goes over the pixels again. It has to agree with the total that Brush kept, or a
    // cover loaded from a picture would count differently from one just rubbed.
    cover.Recount();
    EXPECT_EQ(cover.cleared(), first);
    // On 610 x 410 pixels the brush is an ellipse of about 48.8 by 32.8 pixels.
    const double ellipse = M_PI * 48.8 * 32.8;
    // Both radii are 0.08 of their side: 610 x 0.08 = 48.8 and 410 x 0.08 = 32.8. The area is
    // about 5029 pixels, and the 5 percent, about 251, allows for the ellipse's stepped edge.
    EXPECT_NEAR(first, ellipse, ellipse * 0.05);
    EXPECT_EQ(cover.Brush(1.5f, 1.5f), 0) << "off the picture";

    // A picture of 10 x 10 has 100 pixels, so the cleared count is also the percentage. Exactly 40
    // is not enough and 41 is. In the last row alpha 1 is 1/255, about 0.0039, which still counts
    // as covered, so 60 such pixels reveal nothing.
    const struct {
        int cleared;
        std::uint8_t alpha;
        bool revealed;
    } cases[] = {{40, 0, false}, {41, 0, true}, {60, 1, false}};  // an alpha above 0.001 is covered
    for (const auto& c : cases) {
        eng::Texture2D picture(10, 10);
        for (int i = 0; i < 100; ++i)
            picture.setPixel(i % 10, i / 10, eng::Color32(200, 200, 200, i < c.cleared ? c.alpha : 255));
        // Load counts from the new picture alone. If it added to the old total, the third case
        // would start from the 41 of the second and be revealed.
        ASSERT_TRUE(cover.Load(&picture));
        EXPECT_EQ(cover.Revealed(), c.revealed) << c.cleared;
    }
}

TEST_F(ScratchTest, TheRubbedCoverSurvivesARestartAsAPicture) {
    ScratchCover cover;
    cover.Brush(0.3f, 0.4f);
    cover.Brush(0.7f, 0.6f);
    ImageCacheMgr::saveImageToLocal(cover.texture().get(), ScratchActivityPopup::kCoverPicture);
    const auto back = ImageCacheMgr::getImageFromLocal(ScratchActivityPopup::kCoverPicture, 610, 410);
    ASSERT_NE(back, nullptr);
    ScratchCover again;
    ASSERT_TRUE(again.Load(back.get()));
    // The picture carries no count, so this total is worked out again from the loaded alpha. Equal
    // numbers mean that saving changed no pixel across the covered limit.
    EXPECT_EQ(again.cleared(), cover.cleared());
    // The centre of the first stroke: 0.3 x 610 = 183 and 0.4 x 410 = 164. The corner pixel
    // checked next lies outside both strokes.
    EXPECT_EQ(again.texture()->getPixel(183, 164).a, 0);
    EXPECT_EQ(again.texture()->getPixel(5, 5).a, 255);
}

// ---- the popup on its layout --------------------------------------------------------------------

class ScratchPopupTest : public ScratchTest {
  protected:
    // Order matters: layers, component types and the content root are in place before the template
    // is loaded and cloned, and the prizes are listed before Init.
    void SetUp() override {
        ScratchTest::SetUp();
        eng::Screen::setSize(1280, 720);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        eng::Node& root = engine.world().create("Root");
        root.add<ui::Root>();
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/ScratchPopup");
        ASSERT_TRUE(tpl);
        // The world owns the cloned node and the popup on it, so this pointer is good only until
        // that node is destroyed.
        popup = engine.world().clone(*tpl, &root).get<ScratchActivityPopup>();
        ASSERT_NE(popup, nullptr);
        mgr().listScratchObject = {{3000, 1, 1, "手机", 0.5f}, {3001, 1, 1, "金条", 0.5f}};
        popup->Init();
    }
    // The engine is a member and is destroyed after TearDown, so the popup's node still exists
    // while the shared state is put back.
    void TearDown() override {
        eng::Resources::setContentRoot("");
        eng::Screen::resetForTests();
        ScratchTest::TearDown();
    }
    // Runs the script's frames, the popup reading each frame's touches.
    void play(testkit::InputScript& script) {
        while (script.step()) {
            eng::Input::advanceFrame();
            popup->update();
        }
        // One more advance takes the input past the script's last frame, so its touches are not
        // still current when the test goes on or plays a second script.
        eng::Input::advanceFrame();
    }
    eng::Engine engine;
    ScratchActivityPopup* popup = nullptr;
};

// A board with custom themes, the preview factory knowing its model (or not) and a theme of it stored
// as the card's award.
class ScratchBoardTest : public ScratchPopupTest {
  protected:
    // Stores a board award directly, as type, name and theme index, and marks it as drawn, so Show
    // has an award to present without any scratching or random draw.
    void SetUp() override {
        ScratchPopupTest::SetUp();
        for (const auto b : Rovurirediz::boardOrder)
            if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
                themes && !themes->empty() && !Rovurirediz::Find(b)->boardModelName.empty()) {
                board = b;
                break;
            }
        ASSERT_TRUE(board) << "the catalogue has a board with a theme and a model";
        eng::Prefs::setString(ScratchPrefs::kAwardType, "HoverboardAbility0");
        eng::Prefs::setString(ScratchPrefs::kAwardName, std::string(NameOf(*board)));
        eng::Prefs::setInt(ScratchPrefs::kAwardIndex, 0);
        PlayerInfoPrizes::HasScratchAward(true);
    }
    // The scene's preview factory, with a setup for every board's model when `knowsBoards`.
    void Factory(bool knowsBoards) {
        HoverboardModelPreviewFactory::registerType();
        eng::Node& n = engine.world().create("Factory");
        // The node stays inactive while the factory is added and filled, so the factory first
        // becomes active with its full list of setups.
        n.activate(false);
        auto& factory = n.add<HoverboardModelPreviewFactory>();
        // The unknown name is always included, so the list is never empty, even for a factory that
        // knows no real board. The set keeps one setup per model when boards share a name.
        std::set<std::string> names{"NoSuchBoard"};
        if (knowsBoards)
            for (const auto b : Rovurirediz::boardOrder)
                if (const auto data = Rovurirediz::Find(b); data && !data->boardModelName.empty())
                    names.insert(std::string(data->boardModelName));
        for (const std::string& name : names) {
            HoverboardModelPreviewFactory::HoverboardModelSetup setup;
            setup.name = name;
            setup.assetbundleName = "Hoverboard";
            factory.rovurirediz.push_back(setup);
        }
        n.activate(true);
    }
    UIModelStage& stage() { return *popup->modelStage(); }
    bool pictureShown() {
        eng::Node* n = popup->node().findChild("Card/AwardPic");
        // Looks at the picture's own flag, not its parents', so it tells what the popup chose even
        // while the popup is hidden. A missing node counts as not shown.
        return n && n->isActiveSelf();
    }
    std::optional<Rovurirediz::BoardType> board;
};

TEST_F(ScratchPopupTest, ATouchOnTheCardScratchesAndDrawsAnAwardWithoutARealPrize) {
    // The edge of the card is outside it (the widget's half size in whole units).
    EXPECT_FALSE(popup->CheckLocalPoint(305, 0));
    EXPECT_FALSE(popup->CheckLocalPoint(0, -205));
    // The widget is 610 x 410, so its halves are 305 and 205. The comparison is strict: 305 is out
    // and 304 is in.
    EXPECT_TRUE(popup->CheckLocalPoint(304, 204));
    const int before = popup->cover().cleared();

    // A touch that begins off the card neither scratches nor draws.
    testkit::InputScript off;
    off.tap({5, 5});
    play(off);
    EXPECT_FALSE(eng::Prefs::hasKey(ScratchPrefs::kAwardType));
    EXPECT_EQ(popup->cover().cleared(), before);

    // A swipe across the middle scratches and draws at its first touch.
    testkit::InputScript swipe;
    // The screen is 1280 x 720, so its centre is at 640, 360. The swipe runs 80 pixels to each
    // side of it and stays on the card throughout.
    swipe.swipe({560, 360}, {720, 360}, 8);
    play(swipe);
    EXPECT_GT(popup->cover().cleared(), before);
    ASSERT_TRUE(eng::Prefs::hasKey(ScratchPrefs::kAwardType));
    const auto type = ScratchAwardTypeFromName(eng::Prefs::getString(ScratchPrefs::kAwardType));
    ASSERT_TRUE(type);
    EXPECT_NE(*type, T::TheFirstRealAward);
    EXPECT_NE(*type, T::TheSecondRealAward);
    // The fixture gave this prize a weight of 0.5. Finding 0 here shows that the draw took the
    // weight away, so missing the real prizes was not just luck.
    EXPECT_EQ(mgr().listScratchObject[0].goodsProb, 0.0f);
    EXPECT_EQ(eng::Prefs::getInt(ScratchPrefs::kHasScratch, 0), 1) << "the first card is marked drawn";
}

TEST_F(ScratchPopupTest, TheBackKeyRunsTheCloseHandlersOnlyOfALivePopup) {
    int closes = 0;
    // This handler joins the popup's own in the same list and shows whether the list was run. It
    // refers to a local variable, so it must not be called after this test returns.
    mgr().onCloseRuleButton.push_back([&closes] { ++closes; });
    const auto& actions = BackBtnBehaviourAndroid::FeatureBackActions();
    const auto back = actions.find("ScratchPopup");
    ASSERT_NE(back, actions.end());
    ASSERT_TRUE(back->second);
    back->second();
    EXPECT_EQ(closes, 1);

    // The popup's own handler stays in the list once its node is gone, and must not reach it.
    engine.world().destroyNow(popup->node());
    // Destroying the node takes the popup with it, so the fixture's pointer is cleared at once to
    // keep anything from using it.
    popup = nullptr;
    // The back action outlives the popup. The count must still go up, which shows that the list
    // was run through with the popup's stale handler in it.
    back->second();
    EXPECT_EQ(closes, 2);
}

TEST_F(ScratchPopupTest, CollectingCoinsPaysOnceAndTheSecondCardStartsCovered) {
    eng::Prefs::setString(ScratchPrefs::kAwardType, "Coins2W");
    PlayerInfoPrizes::HasScratchAward(true);
    p().amountOfCoins(0);
    popup->OnClickAwardButton();
    EXPECT_EQ(p().amountOfCoins(), 20000);
    EXPECT_TRUE(p()._pendingRewards.empty()) << "paid through the reward keeper, which holds nothing after";
    EXPECT_TRUE(PlayerInfoPrizes::HasGetScratchAward());
    // A stop after the coins' save and before the card's mark: the profile's record pays nothing more.
    PlayerInfoPrizes::HasGetScratchAward(false);
    popup->OnClickAwardButton();
    EXPECT_EQ(p().amountOfCoins(), 20000);
    EXPECT_TRUE(PlayerInfoPrizes::HasGetScratchAward());
    popup->OnClickAwardButton();  // now the share for a second card
    EXPECT_EQ(p().amountOfCoins(), 20000);
    EXPECT_TRUE(PlayerInfoPrizes::hasScratchShareResult());
    EXPECT_FALSE(PlayerInfoPrizes::HasScratchAward());
    EXPECT_FALSE(eng::Prefs::hasKey(ScratchPrefs::kAwardType));
    // The share drops the old award and lays a fresh cover. A count left over from the first card
    // could reveal the second before it was touched.
    EXPECT_EQ(popup->cover().cleared(), 0);
    EXPECT_FALSE(popup->cover().Revealed());
}

TEST_F(ScratchPopupTest, CollectingABoardThemeOwnsItAndShowsItsSetOnTheBoard) {
    std::optional<Rovurirediz::BoardType> board;
    // Two themes are needed because the stored index is 1, the second theme, counted from 0.
    for (const auto b : Rovurirediz::boardOrder)
        if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
            themes && themes->size() >= 2) {
            board = b;
            break;
        }
    ASSERT_TRUE(board) << "the catalogue has a board with two themes";
    eng::Prefs::setString(ScratchPrefs::kAwardType, "HoverboardAbility0");
    eng::Prefs::setString(ScratchPrefs::kAwardName, std::string(NameOf(*board)));
    eng::Prefs::setInt(ScratchPrefs::kAwardIndex, 1);
    PlayerInfoPrizes::HasScratchAward(true);
    // The set is switched off first, so finding it on afterwards can only come from collecting the
    // award.
    HoverboardManager::Instance().DisplayCustomSet(1, false);
    popup->OnClickAwardButton();
    const auto id = HoverboardThemes::GetThemeIdentifier(*board, 1);
    EXPECT_TRUE(p().Boards().hoverboardCustomizationData().IsThemeOwned(*board, id));
    EXPECT_TRUE(HoverboardManager::Instance().ShouldCustomSetBeDisplayed(1));
    EXPECT_TRUE(PlayerInfoPrizes::HasGetScratchAward());
}

// The board stands on the popup's stage one frame after the card shows, in the picture's place; showing
// the card again stands a fresh preview instead of a second one, and hiding it hides the stage.
TEST_F(ScratchBoardTest, ABoardAwardStandsItsPreviewOnceWhereverTheCardShowsIt) {
    Factory(true);
    ASSERT_NE(popup->modelStage(), nullptr);
    popup->Show();
    eng::Node* preview = popup->container5Model();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->parent(), stage().stage) << "the stage owns the preview";
    EXPECT_FALSE(preview->isActiveSelf()) << "placed only once the layout settled";
    EXPECT_FALSE(pictureShown());
    // Show only creates the preview, and placing it waits a frame for the layout. Two frames are
    // run so that the wait is surely over.
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(preview->isActiveSelf());
    EXPECT_TRUE(stage().shown());
    EXPECT_FLOAT_EQ(preview->xform().localScale().x, ScratchActivityPopup::kBoardScale.x * stage().modelUnit);

    popup->Show();
    EXPECT_EQ(stage().modelCount(), 1);
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    // The second Show replaced the preview, so the pointer is fetched again; the one taken earlier
    // may belong to a destroyed node.
    ASSERT_NE(popup->container5Model(), nullptr);
    EXPECT_TRUE(popup->container5Model()->isActiveSelf());

    popup->Hide();
    EXPECT_FALSE(stage().shown());
    // Hide keeps the preview and only switches it off, whereas ResetAllProfile further down
    // removes it, leaving no pointer and no model on the stage.
    ASSERT_NE(popup->container5Model(), nullptr);
    EXPECT_FALSE(popup->container5Model()->isActiveSelf());

    // The second card starts covered with no award under it.
    popup->Show();
    popup->ResetAllProfile();
    EXPECT_EQ(popup->container5Model(), nullptr);
    EXPECT_EQ(stage().modelCount(), 0);
    EXPECT_FALSE(stage().shown());
}

// An award whose download ends after the card was closed stands no preview over the closed popup; the
// next opening shows it.
TEST_F(ScratchBoardTest, AnAwardDrawnWhileTheCardIsClosedShowsItsPreviewAtTheNextOpening) {
    Factory(true);
    popup->Show();
    ASSERT_NE(popup->container5Model(), nullptr);
    // No frame has run since Show, so the placing is still waiting when the card closes. The two
    // frames below give it the chance to go wrong.
    popup->Hide();
    // Placing after the close stands nothing.
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(stage().shown());
    EXPECT_FALSE(popup->container5Model()->isActiveSelf());

    // Fresh cards, drawn by the download's end while the popup is closed, until one is a board's.
    const auto isBoard = [this] {
        return popup->scratchAward && (popup->scratchAward->type == T::HoverboardAbility0 ||
                                       popup->scratchAward->type == T::HoverboardAbility1);
    };
    PlayerInfoPrizes::hasScratchShareResult(true);  // a second card: no report to the server
    for (int i = 0; i < 200 && !isBoard(); ++i) {
        // SetupCharacter draws only when no award type is stored, so the key is removed before
        // each try; otherwise it would keep the award it has.
        eng::Prefs::deleteKey(ScratchPrefs::kAwardType);
        popup->SetupCharacter();
        EXPECT_EQ(popup->container5Model(), nullptr);
        EXPECT_EQ(stage().modelCount(), 0);
    }
    // Fails the test when 200 draws brought no board, since the checks below would then say
    // nothing about a preview.
    ASSERT_TRUE(isBoard());
    popup->Show();
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    ASSERT_NE(popup->container5Model(), nullptr);
    EXPECT_TRUE(popup->container5Model()->isActiveSelf());
    EXPECT_EQ(stage().modelCount(), 1);
}

// Without a preview for the board (or without a factory at all) the card keeps the award's picture.
TEST_F(ScratchBoardTest, ABoardWithoutAPreviewKeepsThePicture) {
    // The order matters: a factory stays in the world once added, so the pass without one has to
    // come first. The second pass adds one that knows only a name no board has.
    for (const bool factory : {false, true}) {
        SCOPED_TRACE(factory);
        if (factory) Factory(false);
        popup->Show();
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(popup->container5Model(), nullptr);
        EXPECT_EQ(stage().modelCount(), 0);
        EXPECT_TRUE(pictureShown());
        popup->Hide();
    }
}

}  // namespace scratchtest
