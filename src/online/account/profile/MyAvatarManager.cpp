/*
 * Keeps the chosen avatar in step between memory, the profile and the server. A new value is
 * stored, announced through a static event and then saved, while UploadAvatar sends it on with the
 * nickname.
 */
#include "online/account/profile/MyAvatarManager.h"

#include "engine/core/Node.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/profile/BindWeChatNetworkManager.h"

namespace {
std::unique_ptr<MyAvatarManager>& slot() {
    static std::unique_ptr<MyAvatarManager> s;
    return s;
}
}  // namespace

MyAvatarManager& MyAvatarManager::Instance() {
    if (!slot()) {
        slot() = std::make_unique<MyAvatarManager>();
        // Loading comes after the slot is filled, so a listener that calls Instance() while the
        // load raises its event gets this object instead of starting another.
        slot()->LoadData();
    }
    return *slot();
}

bool MyAvatarManager::HasInstance() {
    return static_cast<bool>(slot());
}

void MyAvatarManager::ResetForTests() {
    slot().reset();
}

void MyAvatarManager::CurrentAvatar(const std::string& avatar) {
    if (avatar != m_currentAvatar) {
        m_currentAvatar = avatar;
        OnAvatarChange().invoke();
    }
    SaveData();
}

// Starting from none, choosing A gives previous A and current A; then B gives previous A and
// current B; then null clears both.
void MyAvatarManager::SelectObject(eng::Node* cell) {
    eng::Node* old = m_selectObject.get();
    m_preSelectObject = old ? old : cell;
    if (!cell) m_preSelectObject = nullptr;
    m_selectObject = cell;
}

bool MyAvatarManager::HasUploadAvatar() const {
    return PlayerInfo::Instance().HasUploadAvatar();
}

void MyAvatarManager::HasUploadAvatar(bool v) {
    PlayerInfo::Instance().HasUploadAvatar(v);
}

void MyAvatarManager::LoadData() {
    CurrentAvatar(PlayerInfo::Instance().SelectAvatar());
    // A profile without an avatar takes the WeChat picture address, or the default when that is
    // empty too.
    if (m_currentAvatar.empty()) {
        const std::string url = BindWeChatManager::Instance().ProfileUrl();
        CurrentAvatar(url.empty() ? std::string(DefaultAvatar) : url);
    }
    if (!HasUploadAvatar()) UploadAvatar();
}

void MyAvatarManager::SaveData() {
    PlayerInfo::Instance().SelectAvatar(m_currentAvatar);
}

void MyAvatarManager::UploadAvatar() {
    BindWeChatNetworkManager::Instance().UpdateUserInfo(PlayerInfo::Instance().playerNickName(),
                                                        m_currentAvatar);
    HasUploadAvatar(false);
}

void MyAvatarManager::UpdateNickName() {
    OnNickNameChange().invoke();
}

eng::Event<>& MyAvatarManager::OnAvatarChange() {
    static eng::Event<> e;
    return e;
}

eng::Event<>& MyAvatarManager::OnNickNameChange() {
    static eng::Event<> e;
    return e;
}
