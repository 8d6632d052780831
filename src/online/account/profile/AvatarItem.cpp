/*
 * Turns an avatar value and a frame number into what the widget's parts show. Sprites are set
 * through one helper that takes an empty name as the order to hide, so InitData can be called
 * again on a reused widget and undo what the last call showed. A web picture is asked for from the
 * image downloader, and the avatar sprite gives way only if the picture widget holds a texture.
 */
#include "online/account/profile/AvatarItem.h"

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "online/account/AvatarFrameManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/core/RealPVPManager.h"

namespace {
bool hasSprite(const std::string& name) {
    // An atlas that cannot be loaded counts as not having the sprite.
    const auto atlas = ui::Atlas::load(AvatarItem::ProfileAtlas);
    return atlas && atlas->sprite(name) != nullptr;
}
void show(ui::Sprite* s, const std::string& name) {
    if (!s) return;
    s->node().activate(!name.empty());
    if (!name.empty()) {
        // An atlas the sprite already has is kept; the profile atlas only fills a gap.
        if (!s->atlas) s->atlas = ui::Atlas::load(AvatarItem::ProfileAtlas);
        s->spriteName = name;
    }
}
}  // namespace

void AvatarItem::awake() {
    findParts();
}

void AvatarItem::findParts() {
    if (eng::Node* n = node().findChild("Avatar")) m_avatarSprite = n->get<ui::Sprite>();
    if (eng::Node* n = node().findChild("Picture")) m_avatarTexture = n->get<ui::Picture>();
    if (eng::Node* n = node().findChild("Frame")) m_frameSprite = n->get<ui::Sprite>();
    if (eng::Node* n = node().findChild("FrameRealPVP")) m_frameSprite_RealPVP = n->get<ui::Sprite>();
}

bool AvatarItem::IsWellFormedPictureAddress(const std::string& url) {
    std::size_t hostStart = 0;
    if (url.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (url.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    if (url.size() > 2048) return false;
    // Read as unsigned, so bytes from 0x80 up pass; as signed chars they would be negative and
    // fail the first test.
    for (const unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    return hostEnd != hostStart && hostStart < url.size();
}

std::string AvatarItem::AvatarSpriteName(const std::string& avatar) {
    if (!avatar.empty() && hasSprite(avatar)) return avatar;
    return MyAvatarManager::DefaultAvatar;
}

void AvatarItem::InitData(const std::string& avatar, int usingFrame, AvatarFrameType type) {
    // Covers a call that comes before awake; one part found is enough to skip the search.
    if (!m_avatarSprite && !m_avatarTexture && !m_frameSprite && !m_frameSprite_RealPVP) findParts();
    show(m_avatarSprite, avatar.empty() ? std::string(MyAvatarManager::DefaultAvatar) : avatar);
    if (m_avatarTexture) {
        // Emptied first, or the test below would take the previous avatar's picture for this
        // one's.
        m_avatarTexture->texture = nullptr;
        // A picture address is fetched only when it is a well-formed web address (it comes from servers).
        if (MyAvatarManager::IsPictureAddress(avatar) && IsWellFormedPictureAddress(avatar)) {
            AsyncImageDownload* images = AsyncImageDownload::Instance;
            if (!images) images = &AsyncImageDownload::CreateSingleton();
            images->SetAsyncImage(avatar + "96", m_avatarTexture);
        }
        const bool holdsPicture = m_avatarTexture->texture != nullptr;
        if (m_avatarSprite) m_avatarSprite->node().activate(!holdsPicture);
        m_avatarTexture->node().activate(holdsPicture);
    }
    if (type == AvatarFrameType::RealPVP) {
        if (!m_frameSprite_RealPVP) return;
        // Level 0 or 8, or no SIM, gives an empty name and so hides the rank frame.
        const bool shown = usingFrame >= 1 && usingFrame <= 7 && Globals::hasSIM;
        show(m_frameSprite_RealPVP, shown ? RealPVPManager::GetFrameTexture(usingFrame) : std::string());
        show(m_frameSprite, "");
        return;
    }
    if (!m_frameSprite) return;
    show(m_frameSprite, AvatarFrameManager::instance().GetFrameSpriteName(usingFrame));
    show(m_frameSprite_RealPVP, "");
}

void AvatarItem::registerType() {
    eng::TypeRegistry::add<AvatarItem>("AvatarItem", {});
}
