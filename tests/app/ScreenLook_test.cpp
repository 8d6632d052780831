// The main screens as a player sees them, checked from the drawn frame at 1280 x 720: no two texts
// printed over each other, no sprite drawn as a plain square for want of its picture, and a button
// looks normal again once its click has taken the player elsewhere and back.
#include "velmor_source_dir.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedMenus.h"
#include "app/OpenScreen.h"
#include "app/TapDriver.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/present/DrawList.h"
#include "engine/present/SoftPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/platform/Corvala.h"
#include "online/transport/LoadLevelCtrl.h"
#include "testkit/FrameChecks.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class ScreenLook : public apptest::ShippedMenus {
  protected:
    eng::DrawList frame() { return eng::DrawList::build(engine->world(), kWidth, kHeight); }
    eng::Node* find(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        return s ? s->node().findChild(path) : nullptr;
    }
};

using testkit::plainRects;
using testkit::spritesWithoutPictures;
using testkit::textsOverText;

TEST_F(ScreenLook, TheMainScreensPrintNoTextOverTextAndDrawEverySpriteWithItsPicture) {
    for (const char* name : {"FrontUI", "IngameUI", "PauseUI", "GameoverUI", "UpgradesUI_shop",
                             "CoinsUI_shop", "SettingsPopup", "CharacterScreen", "BoardScreen"}) {
        SCOPED_TRACE(name);
        UIScreenController::ResetForTests();
        openMenus();
        std::string error;
        ASSERT_TRUE(velmor_app::OpenByName(*engine, name, error)) << error;
        frames(120);  // the screen below has flown in too
        const eng::DrawList list = frame();
        int texts = 0;
        for (const eng::Item2D& it : list.items2D) texts += it.kind == eng::Item2D::Kind::Text ? 1 : 0;
        EXPECT_GT(texts, 0) << "the screen shows texts";
        for (const std::string& o : textsOverText(list)) ADD_FAILURE() << o;
        for (const std::string& s : spritesWithoutPictures(engine->world())) ADD_FAILURE() << s;
        EXPECT_EQ(plainRects(list), 0) << "every rectangle of the frame shows a picture";
        engine->scenes().unload("MenuUI");
        frames(1);
    }
}

// The front screen of a player past the tutorial, with its row of feature buttons: no text over text,
// every sprite with its picture.
TEST_F(ScreenLook, TheFrontFeatureButtonsPrintNoTextOverTextAndShowTheirPictures) {
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "FrontUI", error)) << error;
    frames(120);
    ASSERT_NE(find("FrontUI", "BottomCenter"), nullptr);
    EXPECT_TRUE(find("FrontUI", "BottomCenter")->isActiveInTree());
    const eng::DrawList list = frame();
    for (const std::string& o : textsOverText(list)) ADD_FAILURE() << o;
    for (const std::string& s : spritesWithoutPictures(engine->world())) ADD_FAILURE() << s;
}

// The front screen's side columns, full, stand clear of the currency bar along the top of the screen,
// and the notice dots of their buttons stay off the buttons' captions.
TEST_F(ScreenLook, TheFrontSideColumnsStartBelowTheTopBarAndTheirBadgesLeaveTheCaptionsClear) {
    OnlineSettings::SetForTests({{"Treasure", "true"},
                                 {"MysteriousMall", "true"},
                                 {"package4399", "true"},
                                 {"LoginBox", "true"},
                                 {"DodizadButton", "true"},
                                 {"InviteNewPlayer", "true"},
                                 {"ServiceTel", "true"},
                                 {"RaruButton", "true"},
                                 {"isOppoMoreGameEnable", "true"}});
    const Corvala::Channel channel = Corvala::CurrentChannel();
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
    Globals::hasSIM = true;
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    PlayerInfo::Instance().Missions().missionCompletedSum(3);
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "FrontUI", error)) << error;
    frames(120);
    // A widget's top and bottom on the screen, in pixels from the bottom.
    const auto span = [](const ui::Widget& w) {
        const ui::Root* root = nullptr;
        for (const eng::Node* n = &w.node(); n && !root; n = n->parent()) root = n->get<ui::Root>();
        float low = 1e9f, high = -1e9f;
        for (const eng::Vec3& c : w.worldCorners()) {
            const float y = root->worldToScreen(c).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        return std::pair{low, high};
    };
    TopBar* bar = UIScreenController::Instance()->topBar();
    ASSERT_NE(bar, nullptr);
    std::vector<ui::Sprite*> barSprites;
    bar->node().findAllInTree<ui::Sprite>(barSprites);
    float barBottom = 1e9f;
    for (const ui::Sprite* s : barSprites) barBottom = std::min(barBottom, span(*s).first);
    ASSERT_LT(barBottom, static_cast<float>(kHeight)) << "the top bar shows";
    int buttons = 0, badges = 0;
    for (const char* column : {"TopLeft", "TopRight"}) {
        eng::Node* corner = find("FrontUI", column);
        ASSERT_NE(corner, nullptr);
        for (const auto& child : corner->children()) {
            eng::Node& button = *child;
            const auto* plate = button.get<ui::Sprite>();
            if (!button.isActiveInTree() || !plate) continue;
            ++buttons;
            EXPECT_LE(span(*plate).second, barBottom) << button.name() << " runs under the top bar";
            eng::Node* caption = button.findChild("Label");
            ui::Label* label = caption ? caption->get<ui::Label>() : nullptr;
            if (!label || label->text.empty()) continue;
            // The caption's printed box and each dot's box, in the button's own units.
            const eng::Vec2 text = label->printedSize();
            const eng::Vec3 at = caption->xform().localPosition();
            for (const auto& dot : button.children()) {
                const auto* sprite = dot->get<ui::Sprite>();
                if (!dot->isActiveInTree() || !sprite || sprite->spriteName != "badge_dot") continue;
                ++badges;
                const eng::Vec3 p = dot->xform().localPosition();
                const float w = static_cast<float>(sprite->width) / 2.0f,
                            h = static_cast<float>(sprite->height) / 2.0f;
                const bool apart = p.x - w >= at.x + text.x / 2.0f || p.x + w <= at.x - text.x / 2.0f ||
                                   p.y - h >= at.y + text.y / 2.0f || p.y + h <= at.y - text.y / 2.0f;
                EXPECT_TRUE(apart) << button.name() << "/" << dot->name() << " covers \"" << label->text
                                   << "\"";
            }
        }
    }
    EXPECT_GE(buttons, 8) << "both columns are full";
    EXPECT_GE(badges, 1);
    OnlineSettings::SetForTests({});
    Corvala::SetChannelForTests(channel);
    Globals::hasSIM = false;
}

// The front screen of a player back from a run, as the window shows it: the coins once, in the top bar;
// the title below the bar; the menu's buttons either side of the runner, who stands in the middle.
TEST_F(ScreenLook, TheFrontScreenShowsTheCoinsOnceKeepsItsTitleBelowTheBarAndItsButtonsOffTheRunner) {
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    openMenus();
    PlayerInfo::Instance().amountOfCoins(777);
    // As in the game, the top bar is up before the front screen first lays itself out.
    ASSERT_NE(UIScreenController::Instance()->topBar(), nullptr);
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "FrontUI", error)) << error;
    frames(120);
    const eng::DrawList list = frame();
    int coinTexts = 0;
    for (const eng::Item2D& it : list.items2D)
        coinTexts += it.kind == eng::Item2D::Kind::Text && it.text == "777" ? 1 : 0;
    EXPECT_EQ(coinTexts, 1) << "the coins show in the top bar alone";
    // A widget's box on the screen, in pixels from the bottom-left corner.
    const auto box = [](const ui::Widget& w) {
        const ui::Root* root = nullptr;
        for (const eng::Node* n = &w.node(); n && !root; n = n->parent()) root = n->get<ui::Root>();
        eng::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const eng::Vec3& c : w.worldCorners()) {
            const eng::Vec2 p = root->worldToScreen(c);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        return std::pair{low, high};
    };
    std::vector<ui::Sprite*> barSprites;
    UIScreenController::Instance()->topBar()->node().findAllInTree<ui::Sprite>(barSprites);
    float barBottom = 1e9f;
    for (const ui::Sprite* s : barSprites) barBottom = std::min(barBottom, box(*s).first.y);
    ASSERT_LT(barBottom, static_cast<float>(kHeight)) << "the top bar shows";
    eng::Node* title = find("FrontUI", "Top/Fly/TitleLabel");
    ASSERT_NE(title, nullptr);
    ui::Label* titleLabel = title->get<ui::Label>();
    ASSERT_NE(titleLabel, nullptr);
    const float titleMiddle = (box(*titleLabel).first.y + box(*titleLabel).second.y) / 2.0f;
    EXPECT_LE(titleMiddle + titleLabel->printedSize().y / 2.0f, barBottom) << "the bar covers the title";
    // The runner of the menu scene stands at the middle of the screen.
    const float middle = kWidth / 2.0f, runnerHalfWidth = 50.0f;
    int buttons = 0;
    for (const char* group : {"Center/Fly", "BottomCenter"}) {
        eng::Node* corner = find("FrontUI", group);
        ASSERT_NE(corner, nullptr);
        for (const auto& child : corner->children()) {
            const auto* plate = child->get<ui::Sprite>();
            if (!child->isActiveInTree() || !plate) continue;
            ++buttons;
            const auto [low, high] = box(*plate);
            EXPECT_TRUE(high.x <= middle - runnerHalfWidth || low.x >= middle + runnerHalfWidth)
                << child->name() << " stands over the runner";
        }
    }
    EXPECT_GE(buttons, 10);
}

// The colour the frame shows a few pixels inside the widget's left edge, half way up.
eng::Color32 drawnAt(eng::World& world, const ui::Widget& w) {
    const ui::Root* root = nullptr;
    for (const eng::Node* n = &w.node(); n && !root; n = n->parent()) root = n->get<ui::Root>();
    const eng::Vec2 a = root->worldToScreen(w.worldCorners()[0]);  // bottom-left
    const eng::Vec2 b = root->worldToScreen(w.worldCorners()[2]);  // top-right
    eng::SoftPresenter soft(kWidth, kHeight);
    soft.blockText = true;
    soft.present(eng::DrawList::build(world, kWidth, kHeight));
    const int x = static_cast<int>(a.x) + 3, y = kHeight - static_cast<int>((a.y + b.y) * 0.5f);
    const std::uint32_t p = soft.image().pixel(x, y);
    return {static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16),
            static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

TEST_F(ScreenLook, AButtonThatTookThePlayerAwayLooksNormalWhenTheyComeBack) {
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "FrontUI", error)) << error;
    frames(120);  // the menu buttons have flown in
    eng::Node* button = find("FrontUI", "Center/Fly/CharacterButton");
    ASSERT_NE(button, nullptr);
    const ui::Widget& widget = *button->get<ui::Widget>();
    const eng::Color32 before = drawnAt(engine->world(), widget);
    ASSERT_TRUE(velmor_app::TapNode(*button));
    frames(30);
    ASSERT_EQ(UIScreenController::GetTopScreenName(), "CharacterScreen");
    UIScreenController::BackToPrevious();
    frames(30);
    ASSERT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
    const eng::Color32 after = drawnAt(engine->world(), widget);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);
    EXPECT_EQ(button->get<ui::Button>()->state(), ui::ButtonState::Normal);
}

// A popup's title stands clear of the pictures around it: its box and the picture's, as drawn, do
// not overlap.
struct TitleClearCase {
    const char* popup;
    const char* title;
    const char* picture;
};

bool screenLookBoxesOverlap(const ui::Widget& a, const ui::Widget& b) {
    const auto box = [](const ui::Widget& w) {
        const auto c = w.worldCorners();
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const eng::Vec3& p : c) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    const auto p = box(a), q = box(b);
    return p[0] < q[2] && q[0] < p[2] && p[1] < q[3] && q[1] < p[3];
}

TEST_F(ScreenLook, APopupsTitleStandsClearOfItsPictures) {
    const TitleClearCase cases[] = {
        {"HolidaySharePopup2", "Card/Title", "Card/PrintTexture"},
    };
    for (const TitleClearCase& c : cases) {
        SCOPED_TRACE(c.popup);
        UIScreenController::ResetForTests();
        openMenus();
        std::string error;
        ASSERT_TRUE(velmor_app::OpenByName(*engine, c.popup, error)) << error;
        frames(60);
        UIScreen* popup = UIScreenController::GetScreenFromCache(c.popup);
        ASSERT_NE(popup, nullptr);
        eng::Node* title = popup->node().findChild(c.title);
        eng::Node* picture = popup->node().findChild(c.picture);
        ASSERT_TRUE(title && picture);
        const auto* t = title->get<ui::Widget>();
        const auto* p = picture->get<ui::Widget>();
        ASSERT_TRUE(t && p);
        EXPECT_FALSE(screenLookBoxesOverlap(*t, *p)) << c.title << " lies on " << c.picture;
        engine->scenes().unload("MenuUI");
        frames(1);
    }
}

// The lucky wheel turns about its centre: turned half a slot (22.5 degrees) or a whole eighth, nothing of
// it is drawn beyond its disc, over the texts beside the wheel.
TEST_F(ScreenLook, TheTurningLuckyWheelStaysInsideItsDisc) {
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "LuckyRollPopup", error)) << error;
    frames(180);
    const ui::Sprite* disc = nullptr;
    eng::Node* wheel = nullptr;
    if (UIScreen* popup = UIScreenController::GetScreenFromCache("LuckyRollPopup")) {
        wheel = popup->node().findChild("Circle");  // what the popup's script turns
        for (const ui::Sprite* sp : engine->world().findAll<ui::Sprite>())
            for (const eng::Node* n = &sp->node(); n != nullptr && sp->node().name() == "Disc";
                 n = n->parent())
                if (n == &popup->node()) disc = sp;
    }
    ASSERT_TRUE(disc && wheel);
    const ui::Root* root = nullptr;
    for (const eng::Node* n = wheel; n && !root; n = n->parent()) root = n->get<ui::Root>();
    ASSERT_NE(root, nullptr);
    const eng::Vec2 centre = root->worldToScreen(disc->node().xform().position());
    const float radius = root->worldToScreen(disc->worldCorners()[2]).x - centre.x;
    ASSERT_GT(radius, 50.0f);
    // What the frame shows just beyond the disc, straight right of its centre and straight below it.
    auto beyond = [&] {
        eng::SoftPresenter soft(kWidth, kHeight);
        soft.blockText = true;
        soft.present(eng::DrawList::build(engine->world(), kWidth, kHeight));
        std::vector<std::uint32_t> seen;
        for (const eng::Vec2 off : {eng::Vec2{radius * 1.1f, 0}, eng::Vec2{0, -radius * 1.1f}})
            seen.push_back(soft.image().pixel(static_cast<int>(centre.x + off.x),
                                              kHeight - static_cast<int>(centre.y + off.y)));
        return seen;
    };
    const std::vector<std::uint32_t> still = beyond();
    for (const float turn : {22.5f, 45.0f}) {
        wheel->xform().setLocalEulerAngles({0, 0, turn});
        frames(1);
        EXPECT_EQ(beyond(), still) << "turned " << turn << " degrees, the wheel draws beyond its disc";
    }
}

// A popup covers the whole screen below it: no panel of the screen (its lists among them) is drawn at
// or above the popup's panel, where it would print its rows over the popup.
TEST_F(ScreenLook, APopupCoversEveryPanelOfTheScreenBelowIt) {
    for (const char* name :
         {"GameoverUI", "FriendsUI", "PVPEntry", "RealPVPSinglePropScreen", "RealRankUI", "TopRunUI"}) {
        SCOPED_TRACE(name);
        UIScreenController::ResetForTests();
        openMenus();
        std::string error;
        ASSERT_TRUE(velmor_app::OpenByName(*engine, name, error)) << error;
        frames(30);
        ASSERT_TRUE(velmor_app::OpenByName(*engine, "SettingsPopup", error)) << error;
        frames(30);
        UIScreen* screen = UIScreenController::GetScreenFromCache(name);
        UIScreen* popup = UIScreenController::GetScreenFromCache("SettingsPopup");
        ASSERT_TRUE(screen && popup);
        const auto* cover = popup->node().get<ui::Panel>();
        ASSERT_NE(cover, nullptr);
        std::vector<ui::Panel*> panels;
        screen->node().findAllInTree<ui::Panel>(panels, true);
        for (const ui::Panel* p : panels)
            EXPECT_LT(p->depth, cover->depth) << p->node().name() << " draws over the popup";
        engine->scenes().unload("MenuUI");
        frames(1);
    }
}

}  // namespace
