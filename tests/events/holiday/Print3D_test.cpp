// The 3D-print order: the offer, the page switch and its handlers, the lists' focus scaling, the
// order's selection text and the unlock of the ordered character after the SDK's success.
#include "events/holiday/Print3D.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "events/festival/ScheduledEventTypes.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/events/Layers.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/StickerManagers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/CorvalaSDKController.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/front/FrontTypes.h"
#include "ui/wardrobe/CharacterOverlayHelper.h"
#include "ui/wardrobe/HoverboardOverlayHelper.h"
#include "ui/wardrobe/UICharacterThemeShifter.h"
#include "velmor_source_dir.h"

namespace {

using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using PT = print3DManager::PRINT3DTYPE;

class Print3DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        M().ResetForTests();
    }
    void TearDown() override {
        M().ResetForTests();
        CDebugLog::SetSwitch(nullptr);
        PlayerInfo::Reset();
    }
    static print3DManager& M() { return print3DManager::Instance(); }
    // The shipped popup in the engine's world, set up (English texts); null when it does not load.
    static Print3DPopup* LoadPopup(eng::Engine& engine) {
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        fronttypes::registerTypes();
        scheduledevents::registerTypes();
        UICharacterThemeShifter::registerType();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/3DPrintPopup");
        if (!tpl) return nullptr;
        auto* popup = engine.world().clone(*tpl).get<Print3DPopup>();
        if (popup) popup->Init();
        return popup;
    }
    testkit::ScopedDataPath data;
};

TEST_F(Print3DTest, TheOfferAndTheStartingChoice) {
    const auto& chars = print3DManager::characterOrder();
    const auto& boards = print3DManager::boardOrder();
    EXPECT_EQ(chars.size(), 50u);
    EXPECT_EQ(boards.size(), 68u);
    EXPECT_EQ(std::set<CT>(chars.begin(), chars.end()).size(), 50u);
    EXPECT_EQ(std::set<BT>(boards.begin(), boards.end()).size(), 68u);
    EXPECT_EQ(chars[3], CT::slick);
    EXPECT_EQ(boards[5], BT::normal);
    EXPECT_EQ(M().CurrentPrintType, PT::CHARACTERS);
    EXPECT_EQ(M().currentlyShowCharacter, CT::slick);
    EXPECT_EQ(M().currentlyShowBoard, BT::normal);
    // No preview avatar: the swaps record nothing.
    M().ChangeCharacter(CT::tony, 0);
    M().ChangeBoard(BT::hotrod);
    EXPECT_EQ(M().currentlyShowCharacter, CT::slick);
    EXPECT_EQ(M().currentlyShowBoard, BT::normal);
}

TEST_F(Print3DTest, PageHandlersAreSubscribedOnceAndInactiveOnesAsOftenAsAdded) {
    int changed = 0, inactive = 0;
    const int a = 0, b = 0;
    for (int i = 0; i < 3; ++i) M().AddOnChangeTagsListener(&a, [&](PT) { ++changed; });
    for (int i = 0; i < 2; ++i) M().AddOnInactiveTagsListener(&b, [&](PT t) { inactive += t == PT::BOARDS; });
    M().ChangeTags(PT::BOARDS);
    M().ChangeTags(PT::BOARDS);  // the page already shown notifies again
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(inactive, 4);
    M().RemoveOnInactiveTagsListener(&b);
    M().ChangeTags(PT::CHARACTERS);
    EXPECT_EQ(M().CurrentPrintType, PT::CHARACTERS);
    EXPECT_EQ(inactive, 4) << "the remaining inactive handler hears CHARACTERS";
}

TEST_F(Print3DTest, ItemsGrowTowardsTheCentre) {
    const float cell = 150;
    EXPECT_FLOAT_EQ(Print3DPopup::ScaleFor(3 * cell, 3, cell), 8.0f);
    EXPECT_NEAR(Print3DPopup::ScaleFor(3 * cell, 2, cell), 8.0f - 40.0f / 27.0f, 1e-4);
    EXPECT_FLOAT_EQ(Print3DPopup::ScaleFor(3 * cell, 1, cell), 6.0f);
    EXPECT_FLOAT_EQ(Print3DPopup::ScaleFor(-3 * cell, 3, cell), 8.0f) << "the offset counts by its size";
    float d = 0;
    Print3DPopup::ScaleFor(0, 6, cell, &d);
    EXPECT_FLOAT_EQ(d, 4.0f) << "the distance is not clamped";
}

TEST_F(Print3DTest, TheSuccessUnlocksTheOrderedCharacterOnce) {
    CDebugLog::SetSwitch([] { return true; });
    testkit::LogCapture log;
    PlayerInfo& p = PlayerInfo::Instance();
    M().currentlyShowCharacter = CT::tony;
    M().currentCharacterThemeIndex = 2;
    M().currentlyShowBoard = BT::hotrod;
    EXPECT_EQ(M().SelectionText(), "tony_2_hotrod");
    ASSERT_FALSE(p.Collection().IsCollectionComplete(CT::tony));
    M().Order();
    M().Order();  // ordering twice keeps one success handler
    EXPECT_TRUE(log.contains("tony_2_hotrod"));
    // The choice moves on before the answer: the order's character is the one unlocked.
    M().currentlyShowCharacter = CT::coco;
    CorvalaSDKController::Print3dPurchaseSuccessEvent.invoke("m1");  // no engine: unlocked at once
    EXPECT_TRUE(p.Collection().IsCollectionComplete(CT::tony));
    EXPECT_FALSE(p.Collection().IsCollectionComplete(CT::coco));
    EXPECT_FALSE(M().ordered());
    CorvalaSDKController::Print3dPurchaseSuccessEvent.invoke("m1");
    EXPECT_FALSE(p.Collection().IsCollectionComplete(CT::coco)) << "a second success finds no handler";
}

TEST_F(Print3DTest, TheOutfitSelectorShowsTheChosenCharactersOutfitsAndPicksOne) {
    eng::Engine engine;
    Print3DPopup* popup = LoadPopup(engine);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_characterThemeShifter, nullptr);
    eng::Node& selector = popup->_characterThemeShifter->node();
    // One offered character with a custom outfit (not a SIM-card one) and one without any.
    std::optional<CT> dressed, plain;
    for (CT c : print3DManager::characterOrder()) {
        const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c);
        if (!themes || themes->empty())
            plain = plain.value_or(c);
        else if (!themes->front().simCardLimit)
            dressed = dressed.value_or(c);
    }
    ASSERT_TRUE(dressed && plain);
    M().currentlyShowCharacter = *dressed;
    popup->Show();
    EXPECT_TRUE(selector.isActiveSelf());
    // A press on the first custom outfit makes it the choice the order names.
    popup->_characterThemeShifter->SelectTheme(1);
    EXPECT_EQ(M().currentCharacterThemeIndex, 1);
    EXPECT_EQ(popup->_cachedThemeIndex, 1);
    EXPECT_EQ(popup->nameLabel->text,
              Strings::Get(CharacterThemes::GetThemeForCharacter(*dressed, 1)->title));
    EXPECT_EQ(M().SelectionText().find(std::string(NameOf(*dressed)) + "_1_"), 0u);
    // The default outfit again, then a character without outfits hides the selector.
    popup->_characterThemeShifter->SelectTheme(0);
    EXPECT_EQ(M().currentCharacterThemeIndex, 0);
    popup->ChangeCharacter(*plain, 0);
    EXPECT_FALSE(selector.isActiveSelf());
    popup->ChangeCharacter(*dressed, 0);
    EXPECT_TRUE(selector.isActiveSelf());
    EXPECT_EQ(popup->_characterThemeShifter->activeTheme(), 0);
    Strings::Unload();
    eng::Resources::setContentRoot("");
}

// Every item of both lists carries its marks, kept over it while it is over the list (neither is drawn
// beyond the list's ends); centring another
// character tells its marks it is selected, which marks a character new in this version seen.
TEST_F(Print3DTest, EveryItemCarriesItsMarksOverIt) {
    eng::Engine engine;
    Print3DPopup* popup = LoadPopup(engine);
    ASSERT_NE(popup, nullptr);
    popup->Show();
    const auto& chars = print3DManager::characterOrder();
    ASSERT_EQ(popup->characterHelpers.size(), chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const CharacterOverlayHelper* h = popup->characterHelpers[k].get();
        ASSERT_NE(h, nullptr) << k;
        EXPECT_EQ(h->GetCharacterType(), chars[k]) << k;
        EXPECT_EQ(h->GetIndex(), static_cast<int>(k));
    }
    const auto& boards = print3DManager::boardOrder();
    ASSERT_EQ(popup->boardHelpers.size(), boards.size());
    for (std::size_t k = 0; k < boards.size(); ++k) {
        ASSERT_NE(popup->boardHelpers[k].get(), nullptr) << k;
        EXPECT_EQ(popup->boardHelpers[k]->GetBoardType(), boards[k]) << k;
    }
    // slick, fourth, stands in the middle with its marks; one 7 cells away is off the list, marks hidden.
    const Print3DPopup::List& l = popup->characters;
    const auto x = [&](std::size_t k) { return l.overlays[k]->xform().localPosition().x; };
    EXPECT_FLOAT_EQ(x(3), 0);
    EXPECT_TRUE(l.overlays[3]->isActiveSelf());
    EXPECT_FLOAT_EQ(x(4), l.cell);
    EXPECT_FALSE(l.overlays[10]->isActiveSelf());
    EXPECT_FALSE(l.items[10]->isActiveSelf()) << "nor is the item itself drawn there";
    // A tap on a character new in this version centres it; its marks are told it is selected.
    std::size_t fresh = 0;
    while (fresh < chars.size() && CharacterStickerManager::hasCharacterBeenSeen(chars[fresh])) ++fresh;
    ASSERT_LT(fresh, chars.size()) << "the offer holds a character new in this version";
    popup->ScrollClicked(static_cast<float>(fresh) * l.cell - l.scroll);
    EXPECT_EQ(popup->_cachedModelType, chars[fresh]);
    EXPECT_TRUE(CharacterStickerManager::hasCharacterBeenSeen(chars[fresh]));
    for (int i = 0; i < 120; ++i) engine.runFrame(1.0 / 60);
    EXPECT_NEAR(x(fresh), 0, 0.5f) << "the marks follow the list as it moves";
    EXPECT_TRUE(l.overlays[fresh]->isActiveSelf());
    EXPECT_FALSE(l.overlays[3]->isActiveSelf()) << "slick is off the list now";
    // Each list is drawn only with its page.
    ASSERT_TRUE(l.anchor.get() && popup->boards.anchor.get());
    EXPECT_TRUE(l.anchor->isActiveSelf());
    EXPECT_FALSE(popup->boards.anchor->isActiveSelf());
    M().ChangeTags(PT::BOARDS);
    EXPECT_FALSE(l.anchor->isActiveSelf());
    EXPECT_TRUE(popup->boards.anchor->isActiveSelf());
    Strings::Unload();
    eng::Resources::setContentRoot("");
}

}  // namespace
