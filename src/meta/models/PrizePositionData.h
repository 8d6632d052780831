#pragma once
// Where a prize model stands in a 2D slot of the interface: per prize kind the position, rotation and
// scale offsets that make its model look right there, and the slow rocking the pages give it.
#include <map>
#include <optional>
#include <string_view>

#include "engine/math/Vec3.h"
#include "events/collection/WeeklyHuntManager.h"
#include "meta/models/WeeklyHuntPrize.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng
namespace ui {
class Widget;
}

class PrizePositionData {
  public:
    struct TransformValues {
        eng::Vec3 PositionOffset{0, 0, 0};
        eng::Vec3 RotationOffset{0, 0, 0};
        eng::Vec3 ScaleOffset{1, 1, 1};
    };

    static constexpr TransformValues HOVERBOARD{{0, 0, 0}, {336, 152, 27}, {1, 1, 1}};
    static constexpr TransformValues KEY{{0, 0, 0}, {13, 204, 319}, {1, 1, 1}};
    static constexpr TransformValues SCORE_BOOSTER{{0, 0, 0}, {14, 202, 326.8f}, {1, 1, 1}};
    static constexpr TransformValues HEADSTART{{0, 0, 0}, {13, 204, 319}, {1, 1, 1}};
    static constexpr TransformValues SUPER_MYSTERY_BOX{{0, 0, 0}, {-7.5f, -135, -7.5f}, {0.9f, 0.9f, 0.9f}};
    static constexpr TransformValues WEEKLY_TOKEN_MYSTERY_BOX{
        {0, -0.7f, 0}, {-7.5f, -135, -7.5f}, {0.9f, 0.9f, 0.9f}};
    static constexpr TransformValues TOKEN_MYSTERY_BOX{{0, 0, 0}, {20, -15, -5}, {0.9f, 0.9f, 0.9f}};
    static constexpr TransformValues UNKNOWN_REWARD{{0, 0, 0}, {0, 20, 0}, {1, 1, 1}};
    static constexpr TransformValues CHRISTMAS2014_BOARD{{7, 9, 0}, {-15, 300.6f, 28}, {14, 14, 14}};
    static constexpr TransformValues RIO_HUNT_BOARD{{2, 12, 0}, {17, 134, -53}, {14, 14, 14}};
    static constexpr TransformValues NORTHPOLE2016_HUNT_BOARD{{2, 5, 0}, {-16, 300, 36}, {14, 14, 14}};
    static constexpr TransformValues CHERRY2017_BOARD{{1, 2, 0}, {-11, 315, 55}, {11, 11, 11}};
    static constexpr TransformValues PRESENT{{0, 0, 0}, {21, -138, 21}, {400, 400, 400}};

    // Each row's three vectors under their own names (position, rotation, scale).
    static constexpr eng::Vec3 HOVERBOARD_POSITION_OFFSET = HOVERBOARD.PositionOffset,
                               HOVERBOARD_ROTATION_OFFSET = HOVERBOARD.RotationOffset,
                               HOVERBOARD_SCALE_OFFSET = HOVERBOARD.ScaleOffset;
    static constexpr eng::Vec3 KEY_POSITION_OFFSET = KEY.PositionOffset,
                               KEY_ROTATION_OFFSET = KEY.RotationOffset, KEY_SCALE_OFFSET = KEY.ScaleOffset;
    static constexpr eng::Vec3 SCORE_BOOSTER_POSITION_OFFSET = SCORE_BOOSTER.PositionOffset,
                               SCORE_BOOSTER_ROTATION_OFFSET = SCORE_BOOSTER.RotationOffset,
                               SCORE_BOOSTER_SCALE_OFFSET = SCORE_BOOSTER.ScaleOffset;
    static constexpr eng::Vec3 HEADSTART_POSITION_OFFSET = HEADSTART.PositionOffset,
                               HEADSTART_ROTATION_OFFSET = HEADSTART.RotationOffset,
                               HEADSTART_SCALE_OFFSET = HEADSTART.ScaleOffset;
    static constexpr eng::Vec3 SUPER_MYSTERY_BOX_POSITION = SUPER_MYSTERY_BOX.PositionOffset,
                               SUPER_MYSTERY_BOX_ROTATION = SUPER_MYSTERY_BOX.RotationOffset,
                               SUPER_MYSTERY_BOX_SCALE = SUPER_MYSTERY_BOX.ScaleOffset;
    static constexpr eng::Vec3 WEEKLY_TOKEN_MYSTERY_BOX_POSITION_OFFSET =
                                   WEEKLY_TOKEN_MYSTERY_BOX.PositionOffset,
                               WEEKLY_TOKEN_MYSTERY_BOX_ROTATION_OFFSET =
                                   WEEKLY_TOKEN_MYSTERY_BOX.RotationOffset,
                               WEEKLY_TOKEN_MYSTERY_BOX_SCALE_OFFSET = WEEKLY_TOKEN_MYSTERY_BOX.ScaleOffset;
    static constexpr eng::Vec3 TOKEN_MYSTERY_BOX_POSITION_OFFSET = TOKEN_MYSTERY_BOX.PositionOffset,
                               TOKEN_MYSTERY_BOX_ROTATION_OFFSET = TOKEN_MYSTERY_BOX.RotationOffset,
                               TOKEN_MYSTERY_BOX_SCALE_OFFSET = TOKEN_MYSTERY_BOX.ScaleOffset;
    static constexpr eng::Vec3 UNKNOWN_REWARD_POSITION_OFFSET = UNKNOWN_REWARD.PositionOffset,
                               UNKNOWN_REWARD_ROTATION_OFFSET = UNKNOWN_REWARD.RotationOffset,
                               UNKNOWN_REWARD_SCALE_OFFSET = UNKNOWN_REWARD.ScaleOffset;
    static constexpr eng::Vec3 CHRISTMAS2014_BOARD_POSITION = CHRISTMAS2014_BOARD.PositionOffset,
                               CHRISTMAS2014_BOARD_ROTATION = CHRISTMAS2014_BOARD.RotationOffset,
                               CHRISTMAS2014_BOARD_SCALE = CHRISTMAS2014_BOARD.ScaleOffset;
    static constexpr eng::Vec3 RIO_HUNT_BOARD_POSITION = RIO_HUNT_BOARD.PositionOffset,
                               RIO_HUNT_BOARD_ROTATION = RIO_HUNT_BOARD.RotationOffset,
                               RIO_HUNT_BOARD_SCALE = RIO_HUNT_BOARD.ScaleOffset;
    static constexpr eng::Vec3 NORTHPOLE2016_HUNT_BOARD_POSITION = NORTHPOLE2016_HUNT_BOARD.PositionOffset,
                               NORTHPOLE2016_HUNT_BOARD_ROTATION = NORTHPOLE2016_HUNT_BOARD.RotationOffset,
                               NORTHPOLE2016_HUNT_BOARD_SCALE = NORTHPOLE2016_HUNT_BOARD.ScaleOffset;
    static constexpr eng::Vec3 CHERRY2017_BOARD_POSITION = CHERRY2017_BOARD.PositionOffset,
                               CHERRY2017_BOARD_ROTATION = CHERRY2017_BOARD.RotationOffset,
                               CHERRY2017_BOARD_SCALE = CHERRY2017_BOARD.ScaleOffset;
    static constexpr eng::Vec3 PRESENT_POSITION_OFFSET = PRESENT.PositionOffset,
                               PRESENT_ROTATION = PRESENT.RotationOffset, PRESENT_SCALE = PRESENT.ScaleOffset;

    static constexpr eng::Vec3 rewardRotationOffsetFrom{0, -25, 0};
    static constexpr eng::Vec3 rewardRotationOffsetTo{0, 5, 0};
    static constexpr float rewardRotationDuration = 10;
    // Depth of the slot's point in front of the 3D camera.
    static constexpr float kModelDepth = 3;

    static TransformValues SuperMysteryBox() { return SUPER_MYSTERY_BOX; }
    static TransformValues TokenMysteryBox() { return TOKEN_MYSTERY_BOX; }
    // The row of a weekly-hunt prize kind (cached); none, logged, for kinds without a model row.
    static std::optional<TransformValues> GetPrizePositioningData(WeeklyHuntPrize kind);
    // The same for a weekly-hunt prize, by its kind.
    static std::optional<TransformValues> GetPrizePositioningData(const WeeklyHuntManager::PrizeData& prize) {
        return GetPrizePositioningData(WeeklyHuntManager::DeterminePrize(prize));
    }
    static TransformValues GetPositioningDataForUnknownReward() { return UNKNOWN_REWARD; }
    // Stands the model where the guide's screen point (the screen's corner without a guide) lies
    // kModelDepth in front of the camera that draws it, turns it to face that camera and then by the
    // row's rotation, fits its scale to the guide and applies the row's scale and position offsets.
    // Without a camera the interface's own units stand in (the slot's centre, one unit per pixel).
    static void PositionModel(const std::optional<TransformValues>& positionData, eng::Node& rewardTransform,
                              const ui::Widget* prizeGuideWidget, bool hidePrize = false,
                              eng::Camera* modelCamera = nullptr);
    static void FitAndApplyOffsets(eng::Node& rewardTransform, eng::Vec3 newPosition,
                                   const std::optional<TransformValues>& offsetValues,
                                   const ui::Widget* targetWidget, bool isPresent,
                                   eng::Camera* modelCamera = nullptr);
    static bool IsCached(WeeklyHuntPrize kind) { return _cachedPositionData().contains(kind); }
    static void ClearCacheForTests() { _cachedPositionData().clear(); }

  private:
    // Fills as prizes are looked up, for the whole run of the application.
    static std::map<WeeklyHuntPrize, std::optional<TransformValues>>& _cachedPositionData();
};
