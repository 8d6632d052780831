#pragma once
// The chat bar of a lobby (the friend room, the league final's lobby): free text typed and sent, fixed
// words and emojis picked from two pickers, and every message shown for four seconds in a bubble over
// the slot of the member who sent it. Sending goes through the chat manager (banned words, the
// two-second interval) to the lobby's members, this phone included; there is no local echo, the own
// bubble shows when the message comes back through the room's chat event.
//
// Ownership: the lobby screen creates the bar (a copy of its template) and hands it its member slots,
// which must outlive the bar; the bar creates its two pickers under the screen's root and one bubble
// under each member's bubble anchor, all owned by the scene. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "pvp/rooms/HRoomData.h"

namespace ui {
class Label;
class Sprite;
class Table;
class Grid;
class TextField;
}  // namespace ui
struct RealPVPChatConfig;
class RoomChatBarComponent;

// A widget that stands for one member of a lobby.
class RoomChatMemberComponent : public eng::Script {
  public:
    // Where this member's bubble is created; none when the slot has no bubble.
    virtual eng::Node* ChatBubbleParent() { return nullptr; }
    // The member's user id; empty while the slot is empty.
    virtual std::string MemberId() { return {}; }
};

// One speech bubble: an emoji, or a text in a frame sized to it; hidden again four seconds after the
// last message.
class RealPVPRoomMemberChat : public eng::Script {
  public:
    static constexpr float kShowSeconds = 4.0f;
    static constexpr int kEmojiWidth = 60, kEmojiHeight = 48;
    static constexpr int kMinWidth = 60, kMaxWidth = 90, kMinHeight = 48;

    ui::Sprite* m_frame = nullptr;
    ui::Sprite* m_emoji = nullptr;
    ui::Label* m_contentLabel = nullptr;
    eng::Vec3 m_contentPos{};

    void awake() override;
    void UpdateChat(const HChatData& chatInfo);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // The printed width of the label's text, cut to a whole number.
    int PrintedWidth() const;
    // Hides the bubble four seconds after its last message.
    static eng::Routine DelayHideChat(eng::Ref<RealPVPRoomMemberChat> self);
    bool laidOut_ = false;
};

// A picker of emojis (a table of pictures) or of fixed words (a grid of texts). Its cells are built on
// the first showing from the chat table's rows for the room, in their order, and kept.
class RealPVPRoomChatPicker : public eng::Script {
    ENG_MESSAGES(RealPVPRoomChatPicker, M("OnClickMask", &RealPVPRoomChatPicker::OnClickMask))
  public:
    RoomChatBarComponent* m_chatBarComponent = nullptr;

    RealPVPRoomChatPicker() = default;
    // A copy (of the template) starts without cells: they belong to the picker they were built for.
    RealPVPRoomChatPicker(const RealPVPRoomChatPicker& o)
        : eng::Script(o), m_chatBarComponent(o.m_chatBarComponent) {}
    RealPVPRoomChatPicker& operator=(const RealPVPRoomChatPicker&) = delete;

    void Init(RoomChatBarComponent& bar);
    void Show();
    void Close();
    void OnClickMask() { Close(); }
    // A tap on the cell named with a chat id.
    void OnClickCell(const std::string& cellName);
    int cellCount() const { return static_cast<int>(cells_.size()); }
    eng::Node* cell(int i) const { return cells_[static_cast<std::size_t>(i)]; }

  protected:
    // The chat table's kind of this picker (1 emoji, 2 word), the message kind it sends and its log.
    virtual int ChatKind() const = 0;
    virtual RealPVPChatType SendKind() const = 0;
    virtual const char* LogDetail() const = 0;
    virtual eng::Node* Container() const = 0;
    virtual eng::Node* CellTemplate() const = 0;
    virtual void Fill(eng::Node& cell, const RealPVPChatConfig& row) = 0;
    virtual void LayOut(bool built) = 0;

  private:
    std::vector<eng::Node*> cells_;
    std::vector<eng::ScopedConnection> taps_;
};

class RealPVPRoomEmojiPanel : public RealPVPRoomChatPicker {
  public:
    ui::Table* m_table = nullptr;
    eng::Node* m_emojiItem = nullptr;
    // A mask behind the picker: a tap on it closes the picker.
    eng::Node* m_clickMask = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    int ChatKind() const override { return 1; }
    RealPVPChatType SendKind() const override { return RealPVPChatType::Emoji; }
    const char* LogDetail() const override { return "RealPVPRoom_ChatEmoji"; }
    eng::Node* Container() const override;
    eng::Node* CellTemplate() const override { return m_emojiItem; }
    void Fill(eng::Node& cell, const RealPVPChatConfig& row) override;
    // The table is laid out once, after building.
    void LayOut(bool built) override;
};

class RealPVPRoomWordPanel : public RealPVPRoomChatPicker {
  public:
    ui::Grid* m_grid = nullptr;
    eng::Node* m_wordItem = nullptr;
    eng::Node* m_clickMask = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    int ChatKind() const override { return 2; }
    RealPVPChatType SendKind() const override { return RealPVPChatType::FixedWord; }
    const char* LogDetail() const override { return "RealPVPRoom_ChatWord"; }
    eng::Node* Container() const override;
    eng::Node* CellTemplate() const override { return m_wordItem; }
    void Fill(eng::Node& cell, const RealPVPChatConfig& row) override;
    // The grid is laid out at every showing.
    void LayOut(bool built) override;
};

class RoomChatBarComponent : public eng::Script {
    ENG_MESSAGES(RoomChatBarComponent, M("OnClickBtnSend", &RoomChatBarComponent::OnClickBtnSend),
                 M("OnClickEmojiBtn", &RoomChatBarComponent::OnClickEmojiBtn),
                 M("OnClickWordBtn", &RoomChatBarComponent::OnClickWordBtn))
  public:
    ui::TextField* m_chatInput = nullptr;
    // The bubble and the two pickers' templates.
    eng::Node* m_chatBubble = nullptr;
    eng::Node* m_emojiPanel = nullptr;
    eng::Node* m_wordPanel = nullptr;
    RealPVPRoomEmojiPanel* m_emojiComponent = nullptr;
    RealPVPRoomWordPanel* m_wordComponent = nullptr;
    std::vector<RoomChatMemberComponent*> m_members;
    std::vector<RealPVPRoomMemberChat*> m_bubbleList;

    RoomChatBarComponent() = default;
    // A copy (of the template) starts unset: its pickers, bubbles and members come with its own Init.
    RoomChatBarComponent(const RoomChatBarComponent& o)
        : eng::Script(o),
          m_chatInput(o.m_chatInput),
          m_chatBubble(o.m_chatBubble),
          m_emojiPanel(o.m_emojiPanel),
          m_wordPanel(o.m_wordPanel) {}
    RoomChatBarComponent& operator=(const RoomChatBarComponent&) = delete;

    // Once, by the lobby that creates the bar: the pickers under uiRoot, one bubble per member anchor.
    void Init(eng::Node& uiRoot, std::vector<RoomChatMemberComponent*> members);
    void OnClickBtnSend();
    void OnClickEmojiBtn();
    void OnClickWordBtn();
    // To every member with a user id, the own one included, through the chat manager's checks.
    void SendChat(RealPVPChatType chatType, std::int32_t chatId, const std::string& content);
    // A message of the room: the bubble of the member who sent it.
    void OnRoomChat(const HChatData& d);

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection roomChat_;
};

namespace pvpchat {
void registerTypes();
}
