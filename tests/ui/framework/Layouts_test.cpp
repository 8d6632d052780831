// The content test of the menus: every screen and popup layout loads and carries one screen component,
// every name the code opens resolves under the folder it is opened through, every navigation button
// names a layout that exists, and the modal dialog, the menu scene and the text table have what the code
// looks up.
#include "velmor_source_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "online/leaderboards/RealRankBlocks.h"
#include "testkit/LogCapture.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideIn.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"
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
    // Calls fn with a copy of every template under Prefabs whose file holds marker, each under a holder that
    // is not active (its scripts do not start), with the template's name in the trace.
    void forEachTemplateWith(std::string_view marker, const std::function<void(eng::Node&)>& fn) {
        const std::filesystem::path content = VELMOR_SOURCE_DIR "/content";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "Prefabs")) {
            const std::string file = entry.path().string();
            if (!entry.is_regular_file() || !file.ends_with(".node.json")) continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find(marker) == std::string::npos) continue;
            std::string path = std::filesystem::relative(entry.path(), content).generic_string();
            path.resize(path.size() - std::string_view(".node.json").size());
            SCOPED_TRACE(path);
            const auto tpl = eng::Resources::loadTemplate(path);
            ASSERT_NE(tpl, nullptr);
            eng::Node& holder = engine.world().create("Holder");
            holder.activate(false);
            fn(engine.world().clone(*tpl, &holder));
            engine.world().destroyNow(holder);
        }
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
            // A popup with a character is a screen of its own kind, whose models go when it is switched off;
            // the invitation's and the VIP memberships' info pages, the Davur pack's two pages and the themed
            // intros, the colour-board pack and the special-coin list are plain screens shown in the popup slot.
            static constexpr std::string_view kPlainScreenPopups[] = {"/InviteNewPlayerInfoPopup",
                                                                      "/SuperVipTipPopup",
                                                                      "/GoldVipTipPopup",
                                                                      "/GoldVipShowPopup",
                                                                      "/DavurAwardPopup",
                                                                      "/DavurPackagePopup",
                                                                      "/DragonPopup",
                                                                      "/GWWakeboardPopup",
                                                                      "/MonkeyKingPopup",
                                                                      "/NinjaPopup",
                                                                      "/ColorBoardPopup",
                                                                      "/NotEnoughCurrencyPopup",
                                                                      "/ZeveCoinPopup"};
            const bool plainScreenPopup =
                popup && std::any_of(std::begin(kPlainScreenPopups), std::end(kPlainScreenPopups),
                                     [&](std::string_view tail) { return path.ends_with(tail); });
            EXPECT_EQ(n.get<UIPopUpScreen>() != nullptr || n.get<CharacterPopup>() != nullptr,
                      popup && !plainScreenPopup);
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

// The letter event's banners come down where the letter popup's two title lines are not: a letter
// picked up while the popup is open leaves its title readable. Both are measured on a 1280 x 720 screen
// from its top-left corner: a banner by its anchor's side, its shown position and its background as the
// banner sizes it for the longest name; the popup centred where the controller shows popups.
TEST_F(Layouts, TheLetterBannersComeDownClearOfTheLetterPopupsTitles) {
    constexpr float W = 1280, H = 720;
    const char* const kLongestName = "YANGJIANCHARACTER";
    ASSERT_TRUE(engine.scenes().load("MenuUI"));
    engine.runFrame(0.02);
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->characterEventSlideIn, nullptr);
    ASSERT_NE(c->characterEventRewardSlideIn, nullptr);
    c->characterEventSlideIn->SetupCharacterEventLetters(1, kLongestName);
    c->characterEventRewardSlideIn->SetupCharacterEventReward(kLongestName);
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CharacterNameEventPopup");
    ASSERT_NE(tpl, nullptr);
    eng::Node& holder = engine.world().create("Holder");
    holder.activate(false);
    eng::Node& popup = engine.world().clone(*tpl, &holder);
    const std::pair<const UISlideIn*, const ui::Sprite*> banners[] = {
        {c->characterEventSlideIn, c->characterEventSlideIn->_slideInBackground},
        {c->characterEventRewardSlideIn, c->characterEventRewardSlideIn->_slideInBackground}};
    for (const auto& [banner, back] : banners) {
        SCOPED_TRACE(banner->node().name());
        ASSERT_NE(back, nullptr);
        const ui::Anchor* side = nullptr;
        for (const eng::Node* n = banner->node().parent(); n && !side; n = n->parent())
            side = n->get<ui::Anchor>();
        ASSERT_NE(side, nullptr);
        const float originX = side->side == ui::AnchorSide::TopLeft    ? 0
                              : side->side == ui::AnchorSide::TopRight ? W
                                                                       : W / 2;
        const eng::Vec2 pivot = ui::pivotOffset(back->pivot);
        const float bx0 =
            originX + banner->posOn.x + back->node().xform().localPosition().x - pivot.x * back->width;
        const float by0 =
            -banner->posOn.y - back->node().xform().localPosition().y - (1 - pivot.y) * back->height;
        const float bx1 = bx0 + back->width, by1 = by0 + back->height;
        EXPECT_GE(bx0, 0);
        EXPECT_LE(bx1, W);
        for (const char* title : {"FirstTitle", "SecondTitle"}) {
            SCOPED_TRACE(title);
            const eng::Node* n = popup.findChild(title);
            ASSERT_NE(n, nullptr);
            const ui::Label* label = n->get<ui::Label>();
            ASSERT_NE(label, nullptr);
            const eng::Vec3 at = n->xform().localPosition();
            const float tx0 = W / 2 + at.x - label->width / 2.0f, tx1 = tx0 + label->width;
            const float ty0 = H / 2 - at.y - label->height / 2.0f, ty1 = ty0 + label->height;
            const bool apart = bx1 <= tx0 || tx1 <= bx0 || by1 <= ty0 || ty1 <= by0;
            EXPECT_TRUE(apart) << "banner x " << bx0 << ".." << bx1 << " y " << by0 << ".." << by1
                               << ", title x " << tx0 << ".." << tx1 << " y " << ty0 << ".." << ty1;
        }
    }
}

// Every banner hangs from the top edge into the top bar's band, where no screen or popup puts its title:
// shown it covers no more than the band's 72 units below the edge, hidden it lies wholly above the edge.
// Boxes are the banner's widgets as laid out, in the units of the anchored parent at the screen's top.
TEST_F(Layouts, BannersComeDownIntoTheTopBandAndHideAboveTheEdge) {
    constexpr float kTopBand = 72;
    ASSERT_TRUE(engine.scenes().load("MenuUI"));
    engine.runFrame(0.02);
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->errorSlideIn, nullptr);
    const eng::Node* slideIns = c->errorSlideIn->node().parent();
    ASSERT_NE(slideIns, nullptr);
    std::vector<const UISlideIn*> banners;
    for (const auto& child : slideIns->children()) {
        if (const UISlideIn* b = child->get<UISlideIn>()) banners.push_back(b);
        for (const auto& inner : child->children())
            if (const UISlideIn* b = inner->get<UISlideIn>()) banners.push_back(b);
    }
    EXPECT_GE(banners.size(), 24u);
    for (const UISlideIn* banner : banners) {
        SCOPED_TRACE(banner->node().name());
        float top = -1e9f, bottom = 1e9f;
        std::vector<ui::Widget*> widgets;
        banner->node().findAllInTree<ui::Widget>(widgets, true);
        for (const ui::Widget* w : widgets) {
            if (w->width <= 0 || w->height <= 0) continue;
            float y = 0;
            bool laidOut = true;
            for (const eng::Node* n = &w->node(); n && n != &banner->node(); n = n->parent()) {
                y += n->xform().localPosition().y;
                laidOut = laidOut && n->isActiveSelf();
            }
            if (!laidOut) continue;
            const eng::Rect r = w->localRect();
            top = std::max(top, y + r.yMax());
            bottom = std::min(bottom, y + r.yMin());
        }
        ASSERT_LT(bottom, top);
        EXPECT_LE(banner->posOn.y + top, 0.0f);
        EXPECT_GE(banner->posOn.y + bottom, -kTopBand);
        // under a notch the banner comes down by the notch's height more
        EXPECT_FLOAT_EQ(banner->posOniPhoneX.y - banner->posOn.y, -25.0f);
        EXPECT_GE(banner->posOff.y + bottom, 0.0f);
    }
}

// The double-coins offer keeps both lines of its title (the name and the description) inside its fill,
// in the tall layout of the template and in the short one its helper switches to (the title moved to
// titleNoSimHigh, the fill contentNoSimHigh high).
TEST_F(Layouts, TheDoubleCoinsOfferKeepsItsTitleLinesInsideItsFill) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/DoubleCoinsOffer");
    ASSERT_NE(tpl, nullptr);
    eng::Node& holder = engine.world().create("Holder");
    holder.activate(false);
    eng::Node& root = engine.world().clone(*tpl, &holder);
    const DoubleCoinUpgradeHelper* helper = root.get<DoubleCoinUpgradeHelper>();
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->fillColorSprite, nullptr);
    ASSERT_NE(helper->titleContent, nullptr);
    const struct {
        const char* layout;
        float titleY;
        float fillHeight;
    } layouts[] = {
        {"tall", helper->titleContent->xform().localPosition().y,
         static_cast<float>(helper->fillColorSprite->height)},
        {"short", helper->titleNoSimHigh, static_cast<float>(helper->contentNoSimHigh)},
    };
    for (const auto& l : layouts)
        for (const char* line : {"Name", "Description"}) {
            SCOPED_TRACE(std::string(l.layout) + " " + line);
            const eng::Node* n = helper->titleContent->findChild(line);
            ASSERT_NE(n, nullptr);
            const ui::Label* label = n->get<ui::Label>();
            ASSERT_NE(label, nullptr);
            const float y = l.titleY + n->xform().localPosition().y;
            EXPECT_LE(y + static_cast<float>(label->height) / 2, l.fillHeight / 2);
            EXPECT_GE(y - static_cast<float>(label->height) / 2, -l.fillHeight / 2);
        }
}

// Every countdown of the content shows the time, the clock whose hand sweeps while it runs and a
// background that its row's layout sizes to them.
TEST_F(Layouts, EveryCountdownHasItsClockAndItsLayout) {
    int timers = 0;
    forEachTemplateWith("\"TimerHelper\"", [&](eng::Node& n) {
        std::vector<UI::Generic::TimerHelper*> helpers;
        n.findAllInTree(helpers, true);
        for (const UI::Generic::TimerHelper* t : helpers) {
            ++timers;
            ASSERT_NE(t->_animatedClock, nullptr) << t->node().name();
            EXPECT_NE(t->_animatedClock->node().get<UI::Generic::TimeSpinner>(), nullptr);
            EXPECT_NE(t->_clockFrame, nullptr);
            EXPECT_NE(t->_timerTime, nullptr);
            ASSERT_NE(t->_timerLayout, nullptr);
            EXPECT_EQ(t->_timerLayout->targetWidget, t->_background);
        }
    });
    EXPECT_GE(timers, 12);
}

// Every offline block (the duel hub's, the rankings', the game-over list's and the collect rankings') moves
// its offline word on a label of its own: its offsets are not overwritten by the message's.
TEST_F(Layouts, EveryOfflineBlockMovesItsOfflineWordApartFromItsMessage) {
    int blocks = 0;
    forEachTemplateWith("OfflineStateHelper\"", [&](eng::Node& n) {
        std::vector<RealRankOfflineStateHelper*> helpers;
        n.findAllInTree(helpers, true);
        for (RealRankOfflineStateHelper* h : helpers) {
            ++blocks;
            ASSERT_NE(h->_offlineText, nullptr);
            ASSERT_NE(h->_connectionLabel, nullptr);
            ASSERT_NE(h->_offlineText, h->_connectionLabel);
            const ui::Anchor* word = h->_offlineText->node().get<ui::Anchor>();
            ASSERT_NE(word, nullptr);
            using State = RealRankOfflineStateHelper::OfflineState;
            for (auto [state, x] : {std::pair{State::TryAgain, 20.0f}, std::pair{State::Loading, 70.0f}}) {
                h->SetState(state);
                EXPECT_EQ(word->pixelOffset.x, x);
                EXPECT_EQ(word->pixelOffset.y, 0.0f);
            }
        }
    });
    EXPECT_GE(blocks, 8);
}

// Widgets that must not cover one another in a layout, measured as boxes in their common parent's units
// (a label by its whole box: a title may fill it).
TEST_F(Layouts, TagsAndBadgesStandClearOfTheTextsBesideThem) {
    const struct Case {
        const char* layout;
        const char* parent;
        const char* a;
        const char* b;
    } cases[] = {
        {"Prefabs/Popups/GiftPopupSingapore", "Window", "OnlyOnce", "Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + ": " + c.a + " / " + c.b);
        const auto tpl = eng::Resources::loadTemplate(c.layout);
        ASSERT_NE(tpl, nullptr);
        eng::Node& holder = engine.world().create("Holder");
        holder.activate(false);
        eng::Node& root = engine.world().clone(*tpl, &holder);
        const eng::Node* parent = root.findChild(c.parent);
        ASSERT_NE(parent, nullptr);
        struct Box {
            float x0, y0, x1, y1;
        };
        const auto box = [&](const char* path) -> std::optional<Box> {
            const eng::Node* n = parent->findChild(path);
            const ui::Widget* w = n ? n->get<ui::Widget>() : nullptr;
            if (!w) return std::nullopt;
            const eng::Vec3 at = n->xform().localPosition();
            const eng::Vec2 pivot = ui::pivotOffset(w->pivot);
            const float x0 = at.x - pivot.x * static_cast<float>(w->width);
            const float y1 = at.y + (1 - pivot.y) * static_cast<float>(w->height);
            return Box{x0, y1 - static_cast<float>(w->height), x0 + static_cast<float>(w->width), y1};
        };
        const auto a = box(c.a), b = box(c.b);
        ASSERT_TRUE(a && b);
        const bool apart = a->x1 <= b->x0 || b->x1 <= a->x0 || a->y1 <= b->y0 || b->y1 <= a->y0;
        EXPECT_TRUE(apart) << c.a << " x " << a->x0 << ".." << a->x1 << " y " << a->y0 << ".." << a->y1
                           << ", " << c.b << " x " << b->x0 << ".." << b->x1 << " y " << b->y0 << ".."
                           << b->y1;
    }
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
