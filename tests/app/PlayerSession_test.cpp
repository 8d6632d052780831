// A player's first session in the window at 1280 x 720, played by a script of taps and swipes: the front
// screen, a run with swipes and a stumble off the edge, pause and resume, a crash, a paid revive, game
// over, play again, the wardrobe and back home, then the shop: the double coins bought at the developer's
// store and the free token box claimed, its celebration opened. Each step is checked from its drawn frame:
// the runner wholly in the picture, ahead of the guard and under no panel, the keys paid and the runner
// running again after the revive, the front screen's avatar above its buttons, the prize in its own
// colours, no text over another, no sprite without its picture, every text from the English table and none
// in Chinese. The pictures of the steps stay in a folder the test prints, for a person to look at.
//
// It draws in the OpenGL window: under the display when there is one, else the test runs itself again
// under a virtual X server (xvfb-run); it skips when neither is there.
#include "velmor_source_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/StoreSimulator.h"
#include "app/TapDriver.h"
#include "engine/codec/Png.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/present/DrawList.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/routes/RouteManager.h"
#include "testkit/AppShots.h"
#include "testkit/FrameChecks.h"
#include "testkit/InputScript.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"
#if VELMOR_HAVE_SDL2
#include "engine/present/gl/GlPresenter.h"
#endif

namespace {

constexpr int kSessionWidth = 1280, kSessionHeight = 720;
constexpr const char* kUnderXvfb = "VELMOR_SESSION_UNDER_XVFB";

const eng::Node* findNamed(const eng::Node& n, const std::string& name) {
    if (n.name() == name) return &n;
    for (const auto& c : n.children())
        if (const eng::Node* f = findNamed(*c, name)) return f;
    return nullptr;
}

bool hasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

class PlayerSession : public ::testing::Test {
  protected:
    void SetUp() override {
#if !VELMOR_HAVE_SDL2
        GTEST_SKIP() << "built without the window backend";
#else
        if (!hasDisplay()) return;  // the test runs itself under xvfb-run
        std::string error;
        eng::GlOptions gl;
        gl.width = kSessionWidth;
        gl.height = kSessionHeight;
        gl.vsync = false;
        gl.resizable = false;
        presenter = eng::openGlPresenter(gl, &error);
        ASSERT_NE(presenter, nullptr) << error;
        presenter->keepFrames = true;
        // Kept after the test, for a person to look at: a folder of its own under the temp folder.
        std::string folder = (std::filesystem::temp_directory_path() / "velmor-session-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        shots = folder;
        std::printf("the session's pictures: %s\n", shots.c_str());
        eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
        eng::Application::setPersistentDataPath(data.path());
        eng::Screen::setSize(kSessionWidth, kSessionHeight);
        eng::Culture::setName("en-US");
        PlayerInfo::Reset();
        UIScreenController::ResetForTests();
        NewerGuideLogHelper::ResetForTests();
        eng::Input::reset();
        eng::Rng::global().seed(4);
        auto clock = std::make_unique<eng::VirtualClock>(kStep);
        clock_ = clock.get();
        engine = std::make_unique<eng::Engine>(std::move(clock));
        velmor_app::RegisterGameTypes();
#endif
    }
    void TearDown() override {
        presented_.reset();
        engine.reset();
        UIScreenController::ResetForTests();
        PlayerInfo::Reset();
        eng::Screen::resetForTests();
        eng::Culture::setName("");
    }

    // One frame with the script's next events.
    void frame() {
        script.step();
        engine->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Plays that many simulated seconds.
    void wait(double seconds) {
        frames(static_cast<int>(seconds / step_ + 0.5));
    }
    // Plays frames until the condition holds; false after that many simulated seconds.
    bool until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / step_); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // The script taps the node where the screen shows it.
    void tap(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        ASSERT_NE(s, nullptr) << screen;
        eng::Node* n = s->node().findChild(path);
        ASSERT_NE(n, nullptr) << screen << "/" << path;
        const auto at = velmor_app::TapPoint(*n);
        ASSERT_TRUE(at.has_value()) << screen << "/" << path << " is not on the screen";
        script.tap(*at);
        frames(4);
    }
    // A quick swipe from the middle of the screen, a fifth of its height long (y up).
    void swipe(eng::Vec2 direction) {
        const eng::Vec2 mid{kSessionWidth * 0.5f, kSessionHeight * 0.5f};
        script.swipe(mid, mid + direction * (kSessionHeight * 0.2f), 3);
        frames(5);
    }
    static std::string top() {
        return UIScreenController::GetTopScreenName();
    }
    static std::string popup() {
        return UIScreenController::GetCurrentPopupName();
    }
    static Game& game() {
        return *Game::Instance();
    }

    // Draws the frame in the window, keeps its picture as NN-step.png and checks what every screen must
    // hold to: no text over another, no sprite without its picture, every text from the English table.
    eng::DrawList shoot(const std::string& step) {
        eng::DrawList list = eng::DrawList::build(engine->world(), kSessionWidth, kSessionHeight);
        presenter->present(list);
        const auto image = presenter->capture();
        EXPECT_TRUE(image.has_value()) << step;
        char file[256];
        std::snprintf(file, sizeof file, "%s/%02d-%s.png", shots.c_str(), ++shotCount, step.c_str());
        if (image) {
            // The fastest packing: the pictures are for a person to look at, not to keep small.
            const std::string png = codec::encodePng(*image, 1);
            std::ofstream(file, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
        }
        for (const std::string& o : testkit::textsOverText(list)) ADD_FAILURE() << step << ": " << o;
        for (const std::string& s : testkit::spritesWithoutPictures(engine->world()))
            ADD_FAILURE() << step << ": " << s;
        for (const std::string& t : testkit::textsNotFrom(list, engine->world(), english))
            ADD_FAILURE() << step << ": not from the English table: " << t;
        for (const eng::Item2D& item : list.items2D)
            if (item.kind == eng::Item2D::Kind::Text && testkit::hasCjk(item.text))
                ADD_FAILURE() << step << ": Chinese with English chosen: " << testkit::describe(item);
        return list;
    }

    // The game camera's pass of the frame; null when the game camera draws nothing.
    static const eng::CameraPass* gamePass(const eng::DrawList& list) {
        for (const eng::CameraPass& pass : list.passes)
            if (pass.camera && pass.camera->hasNode() && pass.camera->node().tag() == "MainCamera")
                return &pass;
        return nullptr;
    }
    // A step of a run: the runner wholly in the picture, and where the guard shows, the guard runs behind
    // it and below it in the picture.
    // Returns the runner's box in the picture (empty when it is not drawn).
    eng::Rect shootRun(const std::string& step) {
        eng::Rect seen{};
        shootRunInto(step, seen);
        return seen;
    }
    void shootRunInto(const std::string& step, eng::Rect& seen) {
        const eng::DrawList list = shoot(step);
        SCOPED_TRACE(step);
        const eng::CameraPass* pass = gamePass(list);
        ASSERT_NE(pass, nullptr) << "the game camera draws";
        const Character& runner = *Character::Instance();
        const testkit::Projected r = testkit::project(list, *pass, runner.node());
        ASSERT_TRUE(r.seen) << "the runner is drawn";
        seen = r.box;
        EXPECT_FALSE(r.behindCamera);
        EXPECT_GE(r.box.xMin(), 0.0f);
        EXPECT_GE(r.box.yMin(), 0.0f);
        EXPECT_LE(r.box.xMax(), static_cast<float>(kSessionWidth));
        EXPECT_LE(r.box.yMax(), static_cast<float>(kSessionHeight));
        // The runner's probe, the middle of its box: no panel of the HUD is drawn over it.
        const float px = r.box.x + r.box.width / 2, py = r.box.y + r.box.height / 2;
        for (const eng::Item2D& item : list.items2D)
            if (item.kind == eng::Item2D::Kind::Rect && item.color.a > 0.5f &&
                item.rect.width < kSessionWidth / 2.0f && px >= item.rect.x &&
                px <= item.rect.x + item.rect.width && py >= item.rect.y &&
                py <= item.rect.y + item.rect.height)
                ADD_FAILURE() << "a panel over the runner at " << px << ", " << py << ": " << item.rect.x
                              << ", " << item.rect.y << " " << item.rect.width << " x " << item.rect.height;
        const FollowingGuard& guard = *FollowingGuard::Instance();
        const testkit::Projected g = testkit::project(list, *pass, guard.node());
        if (!g.seen) return;
        EXPECT_LT(guard.node().xform().position().z, runner.TransformPosition().z)
            << "the guard chases from behind";
        // Measured on the pose of this frame, so a roll (the runner a ball on the rails) counts as low as
        // it is: the guard's cap may reach the runner's feet, never its body.
        EXPECT_GT(g.box.yMin(), r.box.yMax() - r.box.height / 5.0f)
            << "the guard covers no more than the runner's feet (guard top " << g.box.yMin() << ", runner "
            << r.box.yMin() << ".." << r.box.yMax() << ")";
    }
    // The guard's catch: two figures side by side, not one inside the other.
    void shootCatch(const std::string& step) {
        const eng::DrawList list = shoot(step);
        SCOPED_TRACE(step);
        const eng::CameraPass* pass = gamePass(list);
        ASSERT_NE(pass, nullptr) << "the game camera draws";
        const FollowingGuard& guard = *FollowingGuard::Instance();
        ASSERT_TRUE(guard.caught) << "the guard caught the runner";
        const eng::Node* body = findNamed(guard.node(), "GuardModel");
        ASSERT_NE(body, nullptr);
        const testkit::Projected r = testkit::project(list, *pass, Character::Instance()->node());
        const testkit::Projected g = testkit::project(list, *pass, *body);
        ASSERT_TRUE(r.seen) << "the runner is drawn";
        ASSERT_TRUE(g.seen) << "the guard is drawn";
        const float overlap =
            std::max(0.0f, std::min(r.box.xMax(), g.box.xMax()) - std::max(r.box.xMin(), g.box.xMin()));
        EXPECT_LT(overlap, r.box.width / 2.0f)
            << "the guard stands beside the runner (runner " << r.box.xMin() << ".." << r.box.xMax()
            << ", guard " << g.box.xMin() << ".." << g.box.xMax() << ")";
    }
    // The front screen's avatar on its board: drawn by the menu camera over the track (the game camera
    // leaves it alone), standing above the row of buttons rather than behind them.
    static void expectAvatarClearOfTheButtons(const eng::DrawList& list) {
        UIModelController* models = UIModelController::Instance();
        ASSERT_NE(models, nullptr);
        const CharacterModel* avatar = models->GetActiveCharacterModel();
        ASSERT_NE(avatar, nullptr);
        const eng::CameraPass* game = gamePass(list);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(testkit::project(list, *game, avatar->node()).seen)
            << "the game camera draws the avatar";
        bool drawn = false;
        for (const eng::CameraPass& pass : list.passes) {
            if (&pass == game || !pass.camera) continue;
            const testkit::Projected a = testkit::project(list, pass, avatar->node());
            if (!a.seen) continue;
            drawn = true;
            EXPECT_GT(&pass, game) << "drawn before the track, under it";
            for (const char* path : {"Center/Fly/BoardButton", "Center/Fly/CharacterButton"}) {
                const eng::Node* button =
                    UIScreenController::GetScreenFromCache("FrontUI")->node().findChild(path);
                ASSERT_NE(button, nullptr) << path;
                const auto* widget = button->get<ui::Widget>();
                const ui::Root* root = nullptr;
                for (const eng::Node* n = button; n && !root; n = n->parent()) root = n->get<ui::Root>();
                ASSERT_TRUE(widget && root) << path;
                float top = static_cast<float>(kSessionHeight);
                for (const eng::Vec3& corner : widget->worldCorners())
                    top = std::min(top, static_cast<float>(kSessionHeight) - root->worldToScreen(corner).y);
                EXPECT_LT(a.box.yMax(), top + 4.0f) << "the avatar stands behind " << path;
            }
        }
        EXPECT_TRUE(drawn) << "the avatar is drawn";
    }
    // The runner stands: its head above its hips (the crash's fall has not stayed on the rig).
    static void expectUpright(const std::string& step) {
        const eng::Node& body = Character::Instance()->node();
        const eng::Node* head = findNamed(body, "Head");
        const eng::Node* hip = findNamed(body, "Hip");
        ASSERT_TRUE(head && hip) << step;
        EXPECT_GT(head->xform().position().y, hip->xform().position().y + 5.0f)
            << step << ": the runner lies down";
    }
    // The shop list's row of the token box, as a path below the shop screen; empty when none shows it.
    static std::string tokenBoxRow() {
        const std::string list = "ListArea/ScrollPanel/List";
        const eng::Node* rows =
            UIScreenController::GetScreenFromCache("UpgradesUI_shop")->node().findChild(list);
        if (!rows) return {};
        std::string name = Strings::Get("TOKEN_MYSTERY_BOX_NAME");
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const auto& r : rows->children()) {
            const eng::Node* title = r->findChild("Title");
            const ui::Label* label = title ? title->get<ui::Label>() : nullptr;
            std::string text = label ? label->text : "";
            for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!text.empty() && text == name) return list + "/" + r->name();
        }
        return {};
    }
    // A step of a celebration: the prize's models drawn in their own colours, not washed grey or white
    // (most of their solid pixels clearly coloured), and the picture showing them on the screen.
    void shootPrize(const std::string& step) {
        const eng::DrawList list = shoot(step);
        SCOPED_TRACE(step);
        auto* celebration =
            dynamic_cast<CelebrationPopup*>(UIScreenController::GetScreenFromCache("CelebrationPopup"));
        ASSERT_NE(celebration, nullptr);
        ASSERT_TRUE(celebration->modelCamera && celebration->modelCamera->targetTexture);
        const auto& target = celebration->modelCamera->targetTexture;
        const codec::RgbaImage& pixels = target->pixels();
        int solid = 0, coloured = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                const std::uint32_t p = pixels.pixel(x, y);
                if ((p & 0xff) < 230) continue;  // the glow's rays and the clear background
                const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xff),
                          b = static_cast<int>((p >> 8) & 0xff);
                ++solid;
                if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++coloured;
            }
        EXPECT_GT(solid, pixels.width * pixels.height / 400) << "the prize is drawn";
        EXPECT_GT(coloured * 2, solid)
            << "the prize in its colours: " << coloured << " of " << solid << " pixels";
        bool shown = false;
        for (const eng::Item2D& item : list.items2D) shown = shown || item.target == target;
        EXPECT_TRUE(shown) << "the prize's picture is on the screen";
    }
    // Taps the middle of the screen until no popup is open (the celebration of a new best closes so).
    void tapAwayPopups() {
        for (int i = 0; i < 20 && !popup().empty(); ++i) {
            script.tap({kSessionWidth * 0.5f, kSessionHeight * 0.5f});
            wait(0.5);
        }
        EXPECT_EQ(popup(), "");
    }

    // Where nothing is looked at or steered (loading, waiting for a crash, a screen's entrance), the clock
    // moves in steps twice as long: the same simulated time in half the frames.
    void hurry(bool on) {
        step_ = on ? kHurriedStep : kStep;
        clock_->setStep(step_);
    }

    static constexpr double kStep = 1.0 / 60.0, kHurriedStep = 1.0 / 30.0;
    double step_ = kStep;
    eng::VirtualClock* clock_ = nullptr;
    eng::ScopedConnection presented_;
    testkit::TempDir data;
    std::string shots;
    int shotCount = 0;
    testkit::TextTable english{VELMOR_SOURCE_DIR "/content/text/english_locale.txt"};
    std::unique_ptr<eng::Presenter> presenter;
    std::unique_ptr<eng::Engine> engine;
    testkit::InputScript script;
};

TEST_F(PlayerSession, AScriptedSessionLooksRightAtEveryStep) {
    if (!hasDisplay()) {
        if (std::getenv(kUnderXvfb)) FAIL() << "xvfb-run gave no display";
        if (!testkit::onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string cmd =
            std::string(kUnderXvfb) + "=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " +
            std::to_string(kSessionWidth) + "x" + std::to_string(kSessionHeight) + "x24' " + self +
            " --gtest_filter=PlayerSession.AScriptedSessionLooksRightAtEveryStep";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "under xvfb-run: " << cmd;
        return;
    }
    ASSERT_FALSE(english.empty());
    ASSERT_TRUE(engine->scenes().load("Boot"));
    hurry(true);
    ASSERT_TRUE(until([] { return FrontScreen::front_ != nullptr && top() == "FrontUI"; }, 20.0f));
    ASSERT_TRUE(
        until([] { return FrontScreen::front_->startAreaEnabled() && game().IsInTopMenu.Value(); }, 5.0f));
    // A player past the tutorial, with keys, who has played a few runs (the revive offer shows).
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Set<PlayerInfo::Key::TutorialCompleted>(true);
    profile.playGames(6);
    profile.amountOfKeys(5);
    NORVAK::Velmor::Routes::RouteManager::Instance().Reset();
    wait(1.5);
    hurry(false);
    expectAvatarClearOfTheButtons(shoot("front"));

    // A run with a jump, a roll and a lane change each way.
    tap("FrontUI", "Center/PlayButton");
    // The run's first second: the intro, the guard close behind.
    frames(30);
    shootRun("intro");
    ASSERT_TRUE(until([] { return game().IsInGame.Value() && GameStats::Instance()->score() > 0; }, 10.0f));
    const eng::Rect running = shootRun("run");
    swipe({0, 1});
    frames(12);
    shootRun("jump");
    // The top of the jump: the camera has come up with the runner, cap and all.
    ASSERT_TRUE(until([] { return Character::Instance()->verticalSpeed <= 0.0f; }, 2.0f));
    shootRun("jump-peak");
    frames(60);
    swipe({0, -1});
    frames(10);
    // A tuck, not a fall: lower than the running figure, and narrower than it is tall (lying along the
    // rails, seen from behind, the figure is as wide as it is high).
    const eng::Rect rolling = shootRun("roll");
    EXPECT_LT(rolling.height, running.height * 0.75f) << "the roll stands as tall as a run";
    EXPECT_LT(rolling.width, rolling.height * 0.8f)
        << "the roll lays the runner flat: " << rolling.width << " x " << rolling.height;
    frames(40);
    swipe({-1, 0});
    frames(30);
    swipe({1, 0});
    frames(30);
    shootRun("lanes");

    // A stumble: a swipe off the track's right edge, once the start's chase has worn off (a second
    // stumble while the first lasts is a crash). The guard closes in from behind; for the second after
    // it the runner stays wholly in view, ahead of him and above him.
    ASSERT_TRUE(until([] { return !Character::Instance()->IsStumbling(); }, 6.0f));
    swipe({1, 0});
    frames(30);
    ASSERT_FALSE(Character::Instance()->IsStumbling());
    swipe({1, 0});
    ASSERT_TRUE(Character::Instance()->IsStumbling()) << "the swipe off the edge stumbles";
    ASSERT_FALSE(game().isDead);
    ASSERT_TRUE(FollowingGuard::Instance()->closeToCharacter) << "the guard closes in";
    for (const char* step : {"stumble", "stumble-0.25s", "stumble-0.5s", "stumble-0.75s", "stumble-1s"}) {
        shootRun(step);
        wait(0.25);
    }
    EXPECT_FALSE(game().isDead) << "one stumble is no crash";

    tap("IngameUI", "Normal/Right/PauseButton");
    ASSERT_EQ(top(), "PauseUI");
    frames(30);
    shoot("pause");
    tap("PauseUI", "ResumeButton");
    ASSERT_TRUE(until([] { return !game().isPaused(); }, 3.0f));

    // Nobody dodges now: the crash brings the revive offer; one key revives, and the runner runs on.
    hurry(true);
    ASSERT_TRUE(until([] { return game().isDead; }, 60.0f));
    hurry(false);
    wait(0.45);  // the catch's move takes 0.4 s
    shootCatch("caught");
    hurry(true);
    ASSERT_TRUE(until([] { return popup() == "SaveMePopup"; }, 10.0f));
    wait(0.5);
    shoot("revive-offer");
    tap("SaveMePopup", "Content/ButtonRow/SaveMeButton");
    EXPECT_EQ(profile.amountOfKeys(), 4) << "the revive took one key";
    ASSERT_TRUE(until([] { return !game().isDead; }, 2.0f));
    const float revivedAt = Character::Instance()->GamePosition().z;
    wait(1.5);
    EXPECT_FALSE(game().isDead) << "the revived runner runs on";
    EXPECT_EQ(popup(), "") << "no second offer";
    EXPECT_GT(Character::Instance()->GamePosition().z, revivedAt + 100.0f) << "the revived runner runs on";
    expectUpright("revived");
    shootRun("revived");

    // The next crash: the offer asks two keys; declined, the game-over screen follows.
    ASSERT_TRUE(until([] { return popup() == "SaveMePopup"; }, 60.0f));
    ASSERT_TRUE(until([] { return popup() != "SaveMePopup"; }, 6.0f));
    ASSERT_TRUE(until([] { return top() == "GameoverUI"; }, 10.0f));
    wait(0.5);
    tapAwayPopups();
    wait(3);
    shoot("game-over");
    EXPECT_EQ(profile.amountOfKeys(), 4) << "a declined revive takes nothing";

    // Play again: the next run starts upright and running.
    tap("GameoverUI", "Center/PlayAgainButton");
    ASSERT_TRUE(until([] { return game().IsInGame.Value() && GameStats::Instance()->score() > 0; }, 10.0f));
    hurry(false);
    expectUpright("play again");
    shootRun("play-again");

    // Home through pause and the end-of-run question, then the wardrobe and back home.
    tap("IngameUI", "Normal/Right/PauseButton");
    tap("PauseUI", "HomeButton");
    tap("ReturnTopMenuFromGame", "ConfirmButton");
    hurry(true);
    ASSERT_TRUE(until([] { return top() == "GameoverUI"; }, 10.0f));
    tapAwayPopups();
    wait(3);
    tap("GameoverUI", "Center/HomeButton");
    ASSERT_EQ(top(), "FrontUI");
    wait(1);
    expectUpright("home");
    shoot("home");
    // The window presents every frame, and a screen's model stage draws its picture only for a frame
    // that is presented: the session presents only its shots, so on the wardrobe it stands in for the rest.
    presented_ = engine->renderHook.subscribeScoped([] {});
    tap("FrontUI", "Center/Fly/CharacterButton");
    ASSERT_EQ(top(), "CharacterScreen");
    wait(1);
    shoot("wardrobe");
    // The cards show the characters' own models, drawn on the screen's stage, and the centred one
    // stands large beside them.
    const auto* wardrobe =
        dynamic_cast<CharacterScreen*>(UIScreenController::GetScreenFromCache("CharacterScreen"));
    ASSERT_NE(wardrobe, nullptr);
    ASSERT_NE(wardrobe->modelStage, nullptr);
    EXPECT_GT(wardrobe->modelStage->drawnFrames(), 0);
    EXPECT_EQ(wardrobe->modelStage->modelCount(), static_cast<int>(wardrobe->characterList().size()) + 1);
    const eng::Node* large = wardrobe->modelStage->stage->findChild("LargeModel");
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(large->isActiveSelf());
    EXPECT_GT(large->xform().localScale().y, 10.0f * wardrobe->stageModelScale) << "larger than a card's";
    tap("CharacterScreen", "TopLeft/BackButton");
    ASSERT_EQ(top(), "FrontUI");
    wait(1);
    shoot("home-again");

    // A purchase: the shop's double coins, paid by the developer's store half a second after the tap.
    velmor_app::StoreSimulator store(velmor_app::StoreSimulator::Answer::Pay);
    store.Install();
    tap("FrontUI", "Center/Fly/ShopButton");
    ASSERT_EQ(top(), "UpgradesUI_shop");
    wait(1);
    shoot("shop");
    ASSERT_FALSE(profile.Powerups().hasDoubleCoins());
    tap("UpgradesUI_shop", "Center/DoubleCoins");
    ASSERT_TRUE(until([&] { return profile.Powerups().hasDoubleCoins(); }, 3.0f)) << "the store's payment";
    wait(6);  // the unlock's notice has gone
    shoot("bought");

    // A claim: the free token box, from its opened row; the celebration shows the box in its colours,
    // and a tap opens it.
    const std::string row = tokenBoxRow();
    ASSERT_FALSE(row.empty()) << "the shop lists the token box";
    tap("UpgradesUI_shop", row + "/OpenButton");
    wait(0.5);
    shoot("opened-row");
    const int tokens = profile.Collection().GetCollectedTokens(Characters::CharacterType::slick);
    tap("UpgradesUI_shop", row + "/BuyButton");
    ASSERT_TRUE(until([] { return popup() == "CelebrationPopup"; }, 3.0f));
    wait(2);
    shootPrize("claim");
    script.tap({kSessionWidth * 0.5f, kSessionHeight * 0.5f});
    wait(6);
    shootPrize("claim-opened");
    tapAwayPopups();
    EXPECT_GT(profile.Collection().GetCollectedTokens(Characters::CharacterType::slick), tokens)
        << "the box paid";
    EXPECT_EQ(top(), "UpgradesUI_shop");
    wait(1);
    shoot("after-claim");
}

}  // namespace
