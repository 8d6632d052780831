/*
 * Finds the offsets of a prize kind and uses them to stand its model in an interface slot. A
 * caller gets a row from GetPrizePositioningData, which remembers the rows it finds in one map
 * shared by the whole program, and hands it to PositionModel. That works out the world point, with
 * or without a model camera, and passes it to FitAndApplyOffsets, which sets position, rotation
 * and scale in that order before adding the offsets. The name lookup for prize kinds also lives
 * here and serves the error messages.
 */
#include "meta/models/PrizePositionData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/math/Quat.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "ui/framework/widgets/UIExtensions.h"

// The switch has no default, so a compiler that checks enumerations can point out a kind left
// without a name. "Unknown" is reached just by a value outside the listed ones. The views refer to
// string literals and stay valid for the whole run.
std::string_view ToString(WeeklyHuntPrize p) {
    switch (p) {
        case WeeklyHuntPrize::NotAvailable:
            return "NotAvailable";
        case WeeklyHuntPrize::Key:
            return "Key";
        case WeeklyHuntPrize::SuperMysteryBox:
            return "SuperMysteryBox";
        case WeeklyHuntPrize::Hoverboard:
            return "Hoverboard";
        case WeeklyHuntPrize::ScoreBooster:
            return "ScoreBooster";
        case WeeklyHuntPrize::Headstart:
            return "Headstart";
        case WeeklyHuntPrize::ChristmasBoard:
            return "ChristmasBoard";
        case WeeklyHuntPrize::RioBoard2:
            return "RioBoard2";
        case WeeklyHuntPrize::NorthpoleBoard2016:
            return "NorthpoleBoard2016";
        case WeeklyHuntPrize::CherryBoard:
            return "CherryBoard";
        case WeeklyHuntPrize::Coin:
            return "Coin";
        case WeeklyHuntPrize::TokenMysteryBox:
            return "TokenMysteryBox";
    }
    return "Unknown";
}

// The map is a local static, built on the first call, so it is ready even for code that runs
// during static initialisation. Callers get the map itself by reference, and access to its
// contents takes no lock.
std::map<WeeklyHuntPrize, std::optional<PrizePositionData::TransformValues>>&
PrizePositionData::_cachedPositionData() {
    static std::map<WeeklyHuntPrize, std::optional<TransformValues>> c;
    return c;
}

std::optional<PrizePositionData::TransformValues> PrizePositionData::GetPrizePositioningData(
    WeeklyHuntPrize kind) {
    if (auto it = _cachedPositionData().find(kind); it != _cachedPositionData().end()) return it->second;
    std::optional<TransformValues> row;
    switch (kind) {
        case WeeklyHuntPrize::Key:
            row = KEY;
            break;
        case WeeklyHuntPrize::SuperMysteryBox:
            row = SUPER_MYSTERY_BOX;
            break;
        case WeeklyHuntPrize::Hoverboard:
            row = HOVERBOARD;
            break;
        case WeeklyHuntPrize::ScoreBooster:
            row = SCORE_BOOSTER;
            break;
        case WeeklyHuntPrize::Headstart:
            row = HEADSTART;
            break;
        case WeeklyHuntPrize::ChristmasBoard:
            row = CHRISTMAS2014_BOARD;
            break;
        case WeeklyHuntPrize::RioBoard2:
            row = RIO_HUNT_BOARD;
            break;
        case WeeklyHuntPrize::NorthpoleBoard2016:
            row = NORTHPOLE2016_HUNT_BOARD;
            break;
        case WeeklyHuntPrize::CherryBoard:
            row = CHERRY2017_BOARD;
            break;
        // This kind takes the weekly row, not TOKEN_MYSTERY_BOX: the two share the 0.9 scale but
        // differ in rotation, and the weekly one sits 0.7 lower.
        case WeeklyHuntPrize::TokenMysteryBox:
            row = WEEKLY_TOKEN_MYSTERY_BOX;
            break;
        default:
            break;
    }
    // NotAvailable and Coin end here. The failure is not stored, so each further lookup of such a
    // kind logs again and IsCached stays false for it.
    if (!row) {
        eng::Log::error("Unable to find prize position data for type: " + std::string(ToString(kind)));
        return std::nullopt;
    }
    _cachedPositionData()[kind] = row;
    return row;
}

void PrizePositionData::PositionModel(const std::optional<TransformValues>& positionData, eng::Node& model,
                                      const ui::Widget* guide, bool hidePrize, eng::Camera* camera) {
    if (!camera) {
        // The interface's 2D and 3D layers share the world's units: the slot's centre is the
        // model's place, kModelDepth in front of the interface plane.
        eng::Vec3 at{0, 0, 0};
        if (guide) {
            // Two opposite corners average to the centre: (0, 0) and (100, 40) give (50, 20).
            // Without a guide the model goes to the origin, moved by kModelDepth like the rest.
            const auto c = guide->worldCorners();
            at = (c[0] + c[2]) * 0.5f;
        }
        at.z -= kModelDepth;
        FitAndApplyOffsets(model, at, positionData, guide, hidePrize);
        return;
    }
    // The guide's screen point as the 2D interface shows it, then the point that far in front of the
    // model camera, whose view covers the whole screen.
    eng::Vec2 screen{0, 0};
    if (guide)
        if (const ui::Root* root = guide->node().findInParents<ui::Root>())
            screen = root->worldToScreen(guide->node().xform().position());
    // Pixels become fractions of the screen, so x = 540 on a width of 1080 gives 0.5. The lower
    // bound of 1 prevents a division by zero when the screen reports no size.
    const float sw = static_cast<float>(std::max(1, eng::Screen::width()));
    const float sh = static_cast<float>(std::max(1, eng::Screen::height()));
    const eng::Vec3 at = camera->viewportToWorldPoint({screen.x / sw, screen.y / sh, kModelDepth});
    FitAndApplyOffsets(model, at, positionData, guide, hidePrize, camera);
}

void PrizePositionData::FitAndApplyOffsets(eng::Node& model, eng::Vec3 newPosition,
                                           const std::optional<TransformValues>& offsets,
                                           const ui::Widget* target, bool /*isPresent*/,
                                           eng::Camera* camera) {
    // Leaves before the first change, so a model without a row keeps its place, rotation and
    // scale.
    if (!offsets) {
        eng::Log::error("PrizePositionData: no offsets for " + model.name());
        return;
    }
    eng::Xform& x = model.xform();
    x.setPosition(newPosition);
    if (camera) {
        // Facing the camera, then the row's turn about the model's own axes.
        const eng::Vec3 toCamera = camera->eyePosition() - newPosition;
        // The direction runs from the model to the camera, and the camera's own up vector keeps
        // the model upright in the picture even when the camera is rolled.
        x.setRotation(eng::Quat::lookRotation(toCamera, camera->eyeRotation() * eng::Vec3::up()) *
                      eng::Quat::euler(offsets->RotationOffset));
        if (target) {
            // A uniform scale that makes the model's mesh bounds fill the slot on screen.
            camera->fitTo(std::max(1, eng::Screen::width()), std::max(1, eng::Screen::height()));
            Tovrik::Common::Extensions::UIExtensions::FitToWidget(model, *target, camera);
        }
    } else {
        // Facing the camera is the identity turn in the interface's space; the row's turn follows.
        x.setLocalRotation(eng::Quat::euler(offsets->RotationOffset));
        if (target) {
            // A uniform scale that makes one model unit fill the slot's height.
            const float h = static_cast<float>(std::max(1, target->height));
            x.setLocalScale(eng::Vec3::one() * h);
        }
    }
    // The row's scale multiplies the fitted one, so this has to follow the fit. With no target the
    // model's present local scale is the base, and a repeated call multiplies the row's scale in
    // once more.
    const eng::Vec3 s = x.localScale();
    const eng::Vec3 scaled{s.x * offsets->ScaleOffset.x, s.y * offsets->ScaleOffset.y,
                           s.z * offsets->ScaleOffset.z};
    x.setLocalScale(scaled);
    const eng::Vec3 p = offsets->PositionOffset;
    // Position offsets count in units of the scaled model, so they grow with the slot. Without a
    // camera, a slot 200 high and the weekly token box give a scale of 200 * 0.9 = 180, and its y
    // offset of -0.7 moves the model by -126.
    x.setLocalPosition(x.localPosition() + eng::Vec3{p.x * scaled.x, p.y * scaled.y, p.z * scaled.z});
}
