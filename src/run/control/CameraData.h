#pragma once
// One movement state's camera record: whether and how the following camera uses it, the aim and camera
// offsets from the runner with their per-axis smoothing times, and the field of view.
#include <cstdint>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Velmor::Cameras {

enum class CameraDataMode : int32_t {
    CameraUpdateEnabled_IgnoreMe = 0,              // the camera keeps the previous state's record
    CameraUpdateEnabled_UseMyCameraData = 1,       // the camera follows the runner with this record
    CameraUpdateEnabled_DoNotUseMyCameraData = 2,  // the state writes the camera's points itself
    CameraUpdateDisabled = 3,                      // the camera stays where it was put
};

struct SmoothedFloatSetting {
    float target = 40.0f;
    float smoothTime = 0.2f;
    ENG_RECORD(SmoothedFloatSetting, ENG_FIELD(SmoothedFloatSetting, target),
               ENG_FIELD(SmoothedFloatSetting, smoothTime))
};

struct CameraData {
    static constexpr CameraDataMode CAMERA_MODE_DEFAULT = CameraDataMode::CameraUpdateEnabled_IgnoreMe;
    static constexpr float FIELD_OF_VIEW_DEFAULT = 40.0f;
    static constexpr float FIELD_OF_VIEW_SMOOTH_TIME_DEFAULT = 0.2f;
    static constexpr eng::Vec3 CAMERA_TARGET_OFFSET_DEFAULT{0.0f, 20.0f, 0.0f};
    static constexpr eng::Vec3 CAMERA_TARGET_OFFSET_SMOOTH_TIME_DEFAULT{0.05f, 0.1f, 0.0f};
    static constexpr eng::Vec3 CAMERA_POSITION_OFFSET_DEFAULT{0.0f, 33.0f, -33.0f};
    static constexpr eng::Vec3 CAMERA_POSITION_OFFSET_SMOOTH_TIME_DEFAULT{0.0f, 0.0f, 0.0f};
    static constexpr float TRANSFORM_TWEEN_DURATION = 0.5f;

    CameraDataMode _cameraDataMode = CAMERA_MODE_DEFAULT;
    bool _useLastGroundedY = false;  // kept in the record; the follow step does not read it
    bool _dontMoveInY = false;
    SmoothedFloatSetting _fieldOfView{FIELD_OF_VIEW_DEFAULT, FIELD_OF_VIEW_SMOOTH_TIME_DEFAULT};
    eng::Vec3 _cameraTargetOffset = CAMERA_TARGET_OFFSET_DEFAULT;
    eng::Vec3 _cameraTargetOffsetSmoothTime = CAMERA_TARGET_OFFSET_SMOOTH_TIME_DEFAULT;
    eng::Vec3 _cameraPositionOffset = CAMERA_POSITION_OFFSET_DEFAULT;
    eng::Vec3 _cameraPositionOffsetSmoothTime = CAMERA_POSITION_OFFSET_SMOOTH_TIME_DEFAULT;
    float _transformTweenDuration = TRANSFORM_TWEEN_DURATION;

    // Every field is the scene's to set for its state; the mode is written by name once its names are
    // registered (RegisterCameraDataModeNames).
    ENG_RECORD(CameraData, ENG_FIELD(CameraData, _cameraDataMode), ENG_FIELD(CameraData, _useLastGroundedY),
               ENG_FIELD(CameraData, _dontMoveInY), ENG_FIELD(CameraData, _fieldOfView),
               ENG_FIELD(CameraData, _cameraTargetOffset),
               ENG_FIELD(CameraData, _cameraTargetOffsetSmoothTime),
               ENG_FIELD(CameraData, _cameraPositionOffset),
               ENG_FIELD(CameraData, _cameraPositionOffsetSmoothTime),
               ENG_FIELD(CameraData, _transformTweenDuration))
};

// Lets scenes write a record's mode by its name ("CameraUpdateEnabled_UseMyCameraData").
inline void RegisterCameraDataModeNames() {
    eng::TypeRegistry::addEnum<CameraDataMode>(
        "CameraDataMode",
        {{"CameraUpdateEnabled_IgnoreMe", CameraDataMode::CameraUpdateEnabled_IgnoreMe},
         {"CameraUpdateEnabled_UseMyCameraData", CameraDataMode::CameraUpdateEnabled_UseMyCameraData},
         {"CameraUpdateEnabled_DoNotUseMyCameraData",
          CameraDataMode::CameraUpdateEnabled_DoNotUseMyCameraData},
         {"CameraUpdateDisabled", CameraDataMode::CameraUpdateDisabled}});
}

}  // namespace NORVAK::Velmor::Cameras
