#pragma once
// The avatar widget: a built-in avatar sprite, or the picture at a WeChat address (the size "96"
// appended), with a frame over it: an avatar frame of the catalogue, or a real-time PVP rank frame.
// Its parts are its children "Avatar" (sprite), "Picture" (picture), "Frame" (sprite, the avatar frame)
// and "FrameRealPVP" (sprite, the rank frame), found by name when it wakes; a missing part is skipped.
#include <string>

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"

namespace ui {
class Picture;
class Sprite;
}  // namespace ui

enum class AvatarFrameType { Normal = 0, RealPVP = 1 };

class AvatarItem : public eng::Script {
  public:
    // The atlas of the avatars, frames and profile icons.
    static constexpr const char* ProfileAtlas = "UI/Atlases/Profile";

    void awake() override;
    void InitData(const std::string& avatar, int usingFrame, AvatarFrameType type);
    // Whether a picture address may be fetched: http or https, a host, and no blank or control byte.
    static bool IsWellFormedPictureAddress(const std::string& url);
    // The avatar sprite shown for a value: its own when the atlas has it, else the default's.
    static std::string AvatarSpriteName(const std::string& avatar);
    static void registerType();

  private:
    void findParts();
    ui::Sprite* m_avatarSprite = nullptr;
    ui::Picture* m_avatarTexture = nullptr;
    ui::Sprite* m_frameSprite = nullptr;
    // The real-time PVP rank frame, shown for levels 1 to 7 on a device with a SIM card.
    ui::Sprite* m_frameSprite_RealPVP = nullptr;
};
