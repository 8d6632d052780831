/*
 * Spins a fire ring and chooses which of its flame groups are visible. start passes the current
 * top screen and popup to ChooseLook, which picks one of three looks: the scene flames outside
 * showcase places, one idle group for a board standing alone, or two idle groups for a board with
 * its rider. update only turns the node and doesn't repeat the choice, so a later change of screen
 * needs another call.
 */
#include "meta/models/FireBoardRound.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "framework/events/Layers.h"
#include "ui/framework/UIScreenController.h"

namespace {
constexpr std::array<std::string_view, 9> kShowcasePopups{
    "PVPMatchPopUp2", "MysteriousMallPopup", "CustomizeGiftNewPopup", "CelebrationPopup",   "PlayerInfoPopup",
    "MyInfoPopup",    "LimitedBoardPopup",   "PackageCenterPopup",    "TryRovuriredizPopup"};
constexpr std::array<std::string_view, 6> kShowcaseScreens{
    "BoardScreen", "RealPVPMatchScreen", "RealPVPLeagueFinalMatch", "RealPVPSinglePropScreen",
    "RealPVPRoom", "MyInfoScreen"};
// Popups and screens that show the board as the rider's even when it stands alone.
constexpr std::array<std::string_view, 4> kRiderPopups{"PlayerInfoPopup", "MyInfoPopup", "PackageCenterPopup",
                                                       "TryRovuriredizPopup"};
// Each rider name is also in the showcase lists above; ChooseLook tests those first, so a name
// added only here would not bring up the rider look by itself.
constexpr std::array<std::string_view, 2> kRiderScreens{"RealPVPMatchScreen", "MyInfoScreen"};
// The name a board under a character gets.
constexpr std::string_view kBoardUnderCharacter = "hoverboard";

template <std::size_t N>
bool in(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void childrenTakeLayer(eng::Node* n) {
    if (!n) return;
    for (const auto& c : n->children()) c->setLayer(n->layer());
}
}  // namespace

bool FireBoardRound::IsShowcaseContext(std::string_view topScreen, std::string_view topPopup) {
    return in(kShowcaseScreens, topScreen) || in(kShowcasePopups, topPopup);
}

bool FireBoardRound::StandsAlone(std::string_view parentName, std::string_view topScreen,
                                 std::string_view topPopup) {
    // All three tests must pass: on BoardScreen with no popup, a board whose parent has another
    // name stands alone, while one under hoverboard doesn't; under MyInfoPopup neither does.
    return parentName != kBoardUnderCharacter && !in(kRiderPopups, topPopup) && !in(kRiderScreens, topScreen);
}

void FireBoardRound::awake() {
    auto& player = node().add<eng::ClipPlayer>();
    if (fireCircle) {
        player.addClip(fireCircle, "fireCircleround");
        player.play("fireCircleround");
    }
}

void FireBoardRound::start() {
    ChooseLook(UIScreenController::GetTopScreenName(), UIScreenController::GetCurrentPopupName());
}

void FireBoardRound::ChooseLook(std::string_view topScreen, std::string_view topPopup) {
    if (!IsShowcaseContext(topScreen, topPopup)) {
        show(fireScene1, true);
        show(fireScene2, true);
        for (eng::Node* n : {fireIdel1, fireIdel2, fireIdel1S, fireIdel2S}) show(n, false);
        return;
    }
    node().activate(true);
    node().xform().setLocalRotation(eng::Quat::identity());
    eng::Node* board = node().parent();
    if (StandsAlone(board ? std::string_view(board->name()) : std::string_view(), topScreen, topPopup)) {
        for (eng::Node* n : {fireScene1, fireScene2, fireIdel1, fireIdel2, fireIdel2S}) show(n, false);
        show(fireIdel1S, true);
        childrenTakeLayer(fireIdel1);
        childrenTakeLayer(fireIdel2);
        // The left ring leaves before the board is touched. The board's move below is added to its
        // position, so a second ring doing it would shift the board twice.
        if (isLeftCircle) {
            node().activate(false);
            return;
        }
        if (fireIdel1S) {
            fireIdel1S->xform().setLocalPosition({3.4f, 0.3f, 0.5f});
            fireIdel1S->xform().setLocalEulerAngles({-74.5f, 126.5f, 89});
        }
        node().xform().setLocalRotation(eng::Quat::identity());
        if (board) {
            // A board at (0, 0, 0) goes to (-4.5, 4, 2.8); the scale is set outright, so only the
            // position builds up if this runs again.
            board->xform().setLocalPosition(board->xform().localPosition() + eng::Vec3{-4.5f, 4, 2.8f});
            board->xform().setLocalScale({1.7f, 1.7f, 1.7f});
        }
        return;
    }
    for (eng::Node* n : {fireScene1, fireScene2, fireIdel1S, fireIdel2S}) show(n, false);
    const int gui = Layers::Instance()._3DGUI;
    for (eng::Node* n : {fireIdel1, fireIdel2}) {
        if (!n) continue;
        n->activate(true);
        // The layer goes on the node first, as childrenTakeLayer copies it down.
        n->setLayer(gui);
        childrenTakeLayer(n);
        n->xform().setLocalEulerAngles({0, 180, 0});
    }
}

void FireBoardRound::SetOneFire() {
    for (eng::Node* n : {fireScene1, fireScene2, fireIdel1, fireIdel2, fireIdel1S, fireIdel2S})
        show(n, false);
    // The left ring switches its whole node off; the other keeps its node as it is, with all six
    // groups hidden.
    if (isLeftCircle) node().activate(false);
}

void FireBoardRound::update() {
    const float dt = eng::Time::delta();
    // Speeds are per second: YSpeed 90 at a delta of 0.02 turns 1.8 this frame, so the spin
    // doesn't depend on the frame rate.
    node().xform().rotate({XSpeed * dt, YSpeed * dt, ZSpeed * dt});
}

void FireBoardRound::remapReferences(const eng::CloneMap& map) {
    // Copied pointers still lead to the source's nodes; each is replaced through the map so a
    // clone switches its own flames.
    for (eng::Node** n : {&fireScene1, &fireScene2, &fireIdel1, &fireIdel2, &fireIdel1S, &fireIdel2S})
        *n = map.map(*n);
}

#define FR_FIELD(f) ENG_FIELD(FireBoardRound, f)
void FireBoardRound::registerType() {
    eng::TypeRegistry::add<FireBoardRound>(
        "FireBoardRound",
        {FR_FIELD(fireCircle), FR_FIELD(XSpeed), FR_FIELD(YSpeed), FR_FIELD(ZSpeed), FR_FIELD(fireScene1),
         FR_FIELD(fireScene2), FR_FIELD(fireIdel1), FR_FIELD(fireIdel2), FR_FIELD(fireIdel1S),
         FR_FIELD(fireIdel2S), FR_FIELD(isLeftCircle)});
}
#undef FR_FIELD
