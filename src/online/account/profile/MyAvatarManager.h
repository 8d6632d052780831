#pragma once
// The player's public face: the current avatar (a built-in avatar name, which names a character and
// its picture in the UI atlas, or a picture address starting with "http") kept in the profile and in
// step with the game server's user record, and the avatar and nickname change events.
//
// Ownership: exactly one, made on first use of Instance() (which loads it) and living to the end of the
// app. The two selection links are weak handles to avatar cells of the avatar popup. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
}

class MyAvatarManager {
  public:
    static constexpr const char* DefaultAvatar = "slick";

    static MyAvatarManager& Instance();
    static bool HasInstance();
    static void ResetForTests();

    const std::string& CurrentAvatar() const { return m_currentAvatar; }
    // A value that differs stores it and raises OnAvatarChange (after it is stored); every write, equal
    // or not, then saves it into the profile.
    void CurrentAvatar(const std::string& avatar);
    bool IsWeChatAvatar() const { return IsPictureAddress(m_currentAvatar); }
    // Whether an avatar value is a picture address rather than a built-in avatar name.
    static bool IsPictureAddress(const std::string& avatar) { return avatar.rfind("http", 0) == 0; }

    // The avatar cell chosen in the avatar popup and the one chosen before it. Choosing with no earlier
    // choice makes the new one the previous as well; choosing none clears both.
    eng::Node* SelectObject() const { return m_selectObject.get(); }
    void SelectObject(eng::Node* cell);
    eng::Node* PreSelectObject() const { return m_preSelectObject.get(); }

    // The profile's flag: true once the server confirmed the last upload of nickname and avatar.
    bool HasUploadAvatar() const;
    void HasUploadAvatar(bool v);

    void LoadData();
    void SaveData();
    // Sends the nickname and the avatar to the server and clears the upload flag; the reply sets it again
    // when the server accepted them, so a false flag is an upload still to be confirmed.
    void UploadAvatar();
    // Raises OnNickNameChange: called once the server accepted a new nickname.
    void UpdateNickName();

    // Raised after the current avatar took a new value.
    static eng::Event<>& OnAvatarChange();
    // Raised after the server accepted a new nickname.
    static eng::Event<>& OnNickNameChange();

  private:
    std::string m_currentAvatar;
    eng::Ref<eng::Node> m_selectObject;
    eng::Ref<eng::Node> m_preSelectObject;
};
