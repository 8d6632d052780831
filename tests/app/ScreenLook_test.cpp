// The main screens as a player sees them, checked from the drawn frame at 1280 x 720: no two texts
// printed over each other, no sprite drawn as a plain square for want of its picture, and a button
// looks normal again once its click has taken the player elsewhere and back.
#include "velmor_source_dir.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/OpenScreen.h"
#include "app/TapDriver.h"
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
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/transport/LoadLevelCtrl.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class ScreenLook : public ::testing::Test {
  protected:
    ScreenLook() {
        eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
        eng::Application::setPersistentDataPath(data.path());
        eng::Screen::setSize(kWidth, kHeight);
        PlayerInfo::Reset();
        UIScreenController::ResetForTests();
        eng::Input::reset();
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        velmor_app::RegisterGameTypes();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        Strings::SetLanguage("english");
        LoadLevelCtrl::FinishLoading();
    }
    ~ScreenLook() override {
        engine.reset();
        UIScreenController::ResetForTests();
        PlayerInfo::Reset();
        eng::Screen::resetForTests();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
    void openMenus() {
        ASSERT_TRUE(engine->scenes().load("MenuUI"));
        frames(1);
    }
    eng::DrawList frame() { return eng::DrawList::build(engine->world(), kWidth, kHeight); }
    eng::Node* find(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        return s ? s->node().findChild(path) : nullptr;
    }

    testkit::TempDir data;
    std::unique_ptr<eng::Engine> engine;
};

std::string describe(const eng::Item2D& t) {
    std::ostringstream s;
    s << '"' << t.text << "\" at (" << t.rect.x << ", " << t.rect.y << ") " << t.rect.width << " x "
      << t.rect.height;
    return s.str();
}

// The box a text item covers on the screen, cut by its clip and the screen's edges; empty when
// nothing of it shows.
eng::Rect shownBox(const eng::Item2D& t) {
    const eng::Rect r = t.rect;
    const eng::Rect c = t.clipped() ? t.clip : eng::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    const float x0 = std::max({r.xMin(), c.xMin(), 0.0f}), y0 = std::max({r.yMin(), c.yMin(), 0.0f});
    const float x1 = std::min({r.xMax(), c.xMax(), static_cast<float>(kWidth)});
    const float y1 = std::min({r.yMax(), c.yMax(), static_cast<float>(kHeight)});
    return x1 > x0 && y1 > y0 ? eng::Rect::minMaxRect(x0, y0, x1, y1) : eng::Rect{};
}

// Whether opaque rectangles drawn after item `from` and before item `to` hide every part of the area
// (a popup's frame over the screen below; a sliced frame is nine rectangles, so points are sampled).
bool hiddenBetween(const std::vector<eng::Item2D>& items, std::size_t from, std::size_t to, const eng::Rect& area) {
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float x = area.xMin() + area.width * (static_cast<float>(sx) + 0.5f) / 4.0f;
            const float y = area.yMin() + area.height * (static_cast<float>(sy) + 0.5f) / 4.0f;
            bool hidden = false;
            for (std::size_t k = from + 1; k < to && !hidden; ++k) {
                const eng::Item2D& r = items[k];
                hidden = r.kind == eng::Item2D::Kind::Rect && r.color.a > 0.95f && !r.clipped() &&
                         r.rect.xMin() <= x && x <= r.rect.xMax() && r.rect.yMin() <= y && y <= r.rect.yMax();
            }
            if (!hidden) return false;
        }
    return true;
}

// Pairs of texts of the frame whose boxes cover each other by more than a pixel each way, where the
// earlier one is not hidden under something opaque drawn between them. A label's shadow or outline
// (the same text a few pixels off) is part of that label.
std::vector<std::string> textsOverText(const eng::DrawList& list) {
    const auto& items = list.items2D;
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const eng::Item2D& it = items[i];
        if (it.kind == eng::Item2D::Kind::Text && it.color.a > 0.02f &&
            it.text.find_first_not_of(' ') != std::string::npos && shownBox(it).width > 0)
            texts.push_back(i);
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const eng::Item2D& a = items[texts[i]];
            const eng::Item2D& b = items[texts[j]];
            if (a.text == b.text && std::abs(a.rect.x - b.rect.x) <= 4 && std::abs(a.rect.y - b.rect.y) <= 4)
                continue;
            const eng::Rect ra = shownBox(a), rb = shownBox(b);
            const float x0 = std::max(ra.xMin(), rb.xMin()), x1 = std::min(ra.xMax(), rb.xMax());
            const float y0 = std::max(ra.yMin(), rb.yMin()), y1 = std::min(ra.yMax(), rb.yMax());
            if (x1 - x0 <= 1.0f || y1 - y0 <= 1.0f) continue;
            if (hiddenBetween(items, texts[i], texts[j], eng::Rect::minMaxRect(x0, y0, x1, y1))) continue;
            out.push_back(describe(a) + " over " + describe(b));
        }
    return out;
}

// Flat rectangles of the frame drawn without a picture: a sprite's rectangle shows its atlas
// picture, so a plain one is a sprite its atlas lacks or whose atlas has no image.
std::vector<std::string> spritesWithoutPictures(eng::World& world) {
    std::vector<std::string> out;
    for (ui::Sprite* s : world.findAll<ui::Sprite>()) {
        if (!s->isActiveAndEnabled() || !(s->finalAlpha() > 0.0f) || s->width <= 0 || s->height <= 0) continue;
        if (!s->atlas)
            out.push_back(s->node().name() + ": no atlas");
        else if (!s->atlasSprite())
            out.push_back(s->node().name() + ": no sprite \"" + s->spriteName + "\" in " + s->atlas->name());
        else if (!s->atlas->resolved().textureAsset())
            out.push_back(s->node().name() + ": " + s->atlas->name() + " has no picture");
    }
    return out;
}

int plainRects(const eng::DrawList& list) {
    return static_cast<int>(std::count_if(list.items2D.begin(), list.items2D.end(), [](const eng::Item2D& it) {
        return it.kind == eng::Item2D::Kind::Rect && !it.texture && !it.target && it.color.a > 0.0f;
    }));
}

TEST_F(ScreenLook, TheMainScreensPrintNoTextOverTextAndDrawEverySpriteWithItsPicture) {
    for (const char* name : {"FrontUI", "IngameUI", "PauseUI", "GameoverUI", "UpgradesUI_shop", "CoinsUI_shop",
                             "SettingsPopup", "CharacterScreen", "BoardScreen"}) {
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
    return {static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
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

}  // namespace
