// The content test of the menus: every screen and popup layout loads and carries one screen component,
// every name the code opens resolves under the folder it is opened through, every navigation button
// names a layout that exists, and the modal dialog, the menu scene and the text table have what the code
// looks up.
#include "velmor_source_dir.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "testkit/LogCapture.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/CharacterPopup.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

class Layouts : public ::testing::Test {
  protected:
    Layouts() {
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    }
    ~Layouts() override {
        HUIModal::ResetForTests();
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
    }
    static bool has(const char* folder, std::string_view name) {
        return eng::Resources::exists(std::string(folder) + std::string(name), ".node.json");
    }
    eng::Engine engine;
};

// The names the game opens, by the folder it opens them through.
const char* const kOpenedAsScreens[] = {"FrontUI",         "IngameUI",       "PauseUI",
                                        "GameoverUI",      "NotebookPanel2", "TopRunUI",
                                        "ActivityScreen",  "PvpSelection",   "RealPVPSinglePropScreen",
                                        "CharacterScreen", "UpgradesUI_shop"};
const char* const kOpenedAsPopups[] = {"SaveMePopup",
                                       "Revive5tPopup",
                                       "NotEnoughKeysPopup",
                                       "RealPVPDisconnectPopup",
                                       "TryEffectSkillFinishPopup",
                                       "CustomizeGiftNewPopup",
                                       "WeChatHintPopup",
                                       "TutorialEndGameMissionsPopup",
                                       "WeiXinAttentionPopup",
                                       "CoinsUI_quick",
                                       "PublicTipsPopup",
                                       "SettingsPopup",
                                       "ReturnTopMenuFromGame",
                                       "HoverboardPopup",
                                       "CelebrationPopup"};

TEST_F(Layouts, EveryNameTheCodeOpensResolvesThroughItsFolder) {
    for (const char* s : kOpenedAsScreens) EXPECT_TRUE(has(UIScreenController::SCREEN_RESOURCE_PATH, s)) << s;
    for (const char* p : kOpenedAsPopups) EXPECT_TRUE(has(UIScreenController::POPUP_RESOURCE_PATH, p)) << p;
    for (std::string_view n : UIScreens::All)
        EXPECT_TRUE(has(UIScreenController::SCREEN_RESOURCE_PATH, n) ||
                    has(UIScreenController::POPUP_RESOURCE_PATH, n))
            << n;
    EXPECT_TRUE(has(UIScreenController::POPUP_RESOURCE_PATH, UIScreens::SECONDECONFIRM_POPUP));
}

TEST_F(Layouts, EveryLayoutLoadsWithOneScreenAndItsButtonsLeadSomewhere) {
    testkit::LogCapture log;
    int layouts = 0;
    for (const char* folder :
         {UIScreenController::SCREEN_RESOURCE_PATH, UIScreenController::POPUP_RESOURCE_PATH}) {
        for (const std::string& path : eng::Resources::list(folder, ".node.json")) {
            SCOPED_TRACE(path);
            const auto tpl = eng::Resources::loadTemplate(path);
            ASSERT_NE(tpl, nullptr);
            eng::Node& n = engine.world().clone(*tpl);
            ++layouts;
            EXPECT_EQ(n.getAll<UIScreen>().size(), 1u);
            const bool popup = std::string(folder) == UIScreenController::POPUP_RESOURCE_PATH;
            // A popup with a character is a screen of its own kind, whose models go when it is switched off.
            EXPECT_EQ(n.get<UIPopUpScreen>() != nullptr || n.get<CharacterPopup>() != nullptr, popup);
            std::vector<UIButtonChangeScreen*> buttons;
            n.findAllInTree(buttons, true);
            for (UIButtonChangeScreen* b : buttons) {
                using T = UIButtonChangeScreen::ScreenChangeType;
                if (b->screenChangeType == T::PushScreen || b->screenChangeType == T::SwitchScreen) {
                    EXPECT_TRUE(has(UIScreenController::SCREEN_RESOURCE_PATH, b->ScreenToOpen()))
                        << b->ScreenToOpen();
                }
                if (b->screenChangeType == T::PushPopup) {
                    EXPECT_TRUE(has(UIScreenController::POPUP_RESOURCE_PATH, b->ScreenToOpen()))
                        << b->ScreenToOpen();
                }
                EXPECT_NE(b->node().get<ui::Widget>(), nullptr);
                EXPECT_TRUE(b->node().get<ui::Widget>()->collider);
            }
            std::vector<ui::Label*> labels;
            n.findAllInTree(labels, true);
            for (ui::Label* l : labels) EXPECT_NE(l->font, nullptr) << l->node().name();
            engine.world().destroyNow(n);
        }
    }
    EXPECT_GE(layouts, static_cast<int>(UIScreens::All.size()));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
}

TEST_F(Layouts, TheModalDialogHasItsFourPanels) {
    HUIModal* dialog = HUIModal::instance();
    ASSERT_NE(dialog, nullptr);
    const std::pair<HUIModal::HModalPopup*, std::size_t> panels[] = {{&dialog->_okPanel, 1},
                                                                     {&dialog->_okContentPanel, 1},
                                                                     {&dialog->_yesNoPanel, 2},
                                                                     {&dialog->_yesNoContentPanel, 2}};
    for (auto [p, buttons] : panels) {
        ASSERT_NE(p->panel, nullptr);
        EXPECT_NE(p->content, nullptr);
        ASSERT_EQ(p->btns.size(), buttons);
        ASSERT_EQ(p->txtBtnNames.size(), buttons);
        for (std::size_t i = 0; i < buttons; ++i) {
            ASSERT_NE(p->btns[i], nullptr);
            EXPECT_NE(p->btns[i]->get<ui::Button>(), nullptr);
            EXPECT_NE(p->txtBtnNames[i], nullptr);
        }
        EXPECT_FALSE(p->panel->isActiveSelf());
    }
    EXPECT_NE(dialog->_okPanel.title, nullptr);
    EXPECT_EQ(dialog->_okContentPanel.title, nullptr);
}

TEST_F(Layouts, TheMenuSceneWiresTheController) {
    ASSERT_TRUE(engine.scenes().load("MenuUI"));
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->screenAnchor, nullptr);
    EXPECT_NE(c->popupAnchor, nullptr);
    EXPECT_NE(c->backgroundAnchor, nullptr);
    EXPECT_NE(c->nguiCamera, nullptr);
    EXPECT_NE(c->root, nullptr);
    EXPECT_NE(c->inAppPurchaseOverlay, nullptr);
    EXPECT_TRUE(MessageCenter::IsInstanced());
    engine.runFrame();
    EXPECT_FALSE(c->IsInAppPurchaseOverlayVisible());
    EXPECT_NE(UIScreenController::GetScreenFromCache("NotebookPanel2"), nullptr);
}

// The background's layout gives the screen every part it moves: the paper, the page, the binding, the
// decal, both anchors, the poster's two pictures, the race backgrounds (hidden until a race screen asks)
// and the settling sign.
TEST_F(Layouts, TheNotebookLayoutHasEveryPartOfTheBackground) {
    ASSERT_TRUE(engine.scenes().load("MenuUI"));
    engine.runFrame();
    auto* notebook = dynamic_cast<NotebookScreen*>(UIScreenController::GetScreenFromCache("NotebookPanel2"));
    ASSERT_NE(notebook, nullptr);
    EXPECT_NE(notebook->blurredBackground, nullptr);
    EXPECT_NE(notebook->background, nullptr);
    EXPECT_NE(notebook->decal, nullptr);
    EXPECT_NE(notebook->spiral, nullptr);
    EXPECT_NE(notebook->whiteBG, nullptr);
    EXPECT_NE(notebook->_topDecalAnchor, nullptr);
    EXPECT_NE(notebook->_centerBackrenderAnchor, nullptr);
    ASSERT_NE(notebook->jieshuanzhong, nullptr);
    EXPECT_FALSE(notebook->jieshuanzhong->isActiveSelf());
    for (ui::Picture* poster : {notebook->PosterAdTexture, notebook->PosterAdTextureBorder}) {
        ASSERT_NE(poster, nullptr);
        EXPECT_FALSE(poster->node().isActiveSelf());
    }
    ASSERT_NE(notebook->realPVPSinglePropBG, nullptr);
    ASSERT_NE(notebook->realPVPResultDataBG, nullptr);
    EXPECT_FALSE(notebook->realPVPSinglePropBG->isActiveSelf());
    EXPECT_FALSE(notebook->realPVPResultDataBG->isActiveSelf());
    notebook->SetRealPVPSingleBG(true);
    EXPECT_TRUE(notebook->realPVPSinglePropBG->isActiveSelf());
    notebook->SetRealPVPResultBG(true);
    EXPECT_FALSE(notebook->realPVPSinglePropBG->isActiveSelf());
    EXPECT_TRUE(notebook->realPVPResultDataBG->isActiveSelf());
}

TEST_F(Layouts, TheTextTableHasEveryMember) {
    Strings::SetLoader({});
    Strings::Unload();
    testkit::LogCapture log;
    Strings::SetLanguage("english");
    for (int i = 1; i < static_cast<int>(StringID::Count_); ++i)
        EXPECT_NE(Strings::Get(static_cast<StringID>(i)).front(), '[')
            << Strings::NameOf(static_cast<StringID>(i));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    Strings::Unload();
}

}  // namespace
