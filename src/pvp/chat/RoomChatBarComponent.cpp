/*
 * Shows lobby chat in speech bubbles and sends what the player types or picks. The bar's Init
 * clones the pickers and bubbles from their templates, so it has to run before a picker can open
 * or a bubble can appear. A typed line or a tapped cell ends in SendChat, which collects the
 * members' user ids and passes the message to the chat manager. Incoming messages arrive through
 * the room manager's event, subscribed only while the bar is enabled, and OnRoomChat hands each to
 * the bubble at its sender's index. The bubble then sizes itself and restarts its hide timer.
 */
#include "pvp/chat/RoomChatBarComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextField.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/StringUtility.h"
#include "online/platform/Corvala.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/RealPVPChatManager.h"

namespace {

void Log(const char* detail) {
    EventLog::LogStr(EventLogType::RealPVP, detail, "");
}

}  // namespace

// ---- a bubble ----

void RealPVPRoomMemberChat::awake() {
    // The label's resting position is taken once, before any message moves it. UpdateChat offsets
    // from this stored value, so shifts for short texts do not add up from message to message.
    if (m_contentLabel && !laidOut_) {
        m_contentPos = m_contentLabel->node().xform().localPosition();
        laidOut_ = true;
    }
}

// Static, with a Ref instead of `this`: the bubble may be destroyed during the wait, and the Ref
// is resolved only afterwards.
eng::Routine RealPVPRoomMemberChat::DelayHideChat(eng::Ref<RealPVPRoomMemberChat> self) {
    co_yield eng::ScaledSeconds{kShowSeconds};
    if (RealPVPRoomMemberChat* bubble = self.get()) bubble->node().activate(false);
}

int RealPVPRoomMemberChat::PrintedWidth() const {
    if (!m_contentLabel) return 0;
    const float w = m_contentLabel->printedSize().x;
    // NaN, infinity and negative widths become 0, since converting a non-finite float to int is
    // undefined. A width of 37.9 gives 37.
    return std::isfinite(w) && w > 0 ? static_cast<int>(w) : 0;
}

void RealPVPRoomMemberChat::UpdateChat(const HChatData& chatInfo) {
    // Activation comes first because the hide timer at the end is started only on a node that is
    // active in the tree.
    node().activate(true);
    if (!laidOut_) awake();
    // Orange marks the local user's own messages, blue everyone else's.
    if (m_frame)
        m_frame->color = chatInfo.uid == Corvala::_userid() ? eng::Color(eng::Color32{248, 151, 0, 255})
                                                            : eng::Color(eng::Color32{36, 134, 187, 255});
    const RealPVPChatConfig* row = nullptr;
    // Free text has no table row; its words travel in the message itself.
    if (chatInfo.chatType == RealPVPChatType::Emoji || chatInfo.chatType == RealPVPChatType::FixedWord)
        row = RealPVPChatManager::instance().GetChatConfig(chatInfo.chatId);
    int frameWidth = kEmojiWidth;
    if (chatInfo.chatType == RealPVPChatType::Emoji) {
        if (m_emoji) {
            m_emoji->node().activate(true);
            m_emoji->spriteName = row ? row->SpriteName : std::string();
        }
        if (m_contentLabel) m_contentLabel->node().activate(false);
        if (m_frame) m_frame->setSize(kEmojiWidth, kEmojiHeight);
    } else {
        const std::string text = chatInfo.chatType == RealPVPChatType::FixedWord
                                     ? (row ? row->Words() : std::string())
                                     : chatInfo.content;
        // One bubble serves every kind of message in turn, so each branch hides the widget the
        // other one uses.
        if (m_emoji) m_emoji->node().activate(false);
        int labelHeight = 0;
        int w = 0;
        if (m_contentLabel) {
            m_contentLabel->node().activate(true);
            m_contentLabel->text = text;
            // Measured only after the new text is set; otherwise the frame would be sized for the
            // previous message.
            w = PrintedWidth();
            labelHeight = m_contentLabel->height;
            // A short text sits in the middle of the narrowest frame.
            eng::Vec3 at = m_contentPos;
            // 45 is kMinWidth less the 15 of padding, so only texts that leave room in the
            // narrowest frame are shifted. A width of 20 moves the label right by (45 - 20) / 2 =
            // 12.
            if (w < 45) at.x += static_cast<float>((45 - w) / 2);
            m_contentLabel->node().xform().setLocalPosition(at);
        }
        // A text 20 wide gives 35, raised to 60; 60 wide gives 75; 100 wide gives 115, cut to 90.
        // With those frames the bubble is then offset by 15, 7 and 0.
        frameWidth = std::clamp(w + 15, kMinWidth, kMaxWidth);
        if (m_frame) m_frame->setSize(frameWidth, std::max(labelHeight + 30, kMinHeight));
    }
    // Narrow bubbles sit centred within the widest one.
    node().xform().setLocalPosition({static_cast<float>((kMaxWidth - frameWidth) / 2), 0, 0});
    // A new message restarts the full wait: with messages at 0 and 3 seconds, the bubble hides at
    // 7. Without the stop, the first timer would hide the second message after one second.
    stopRoutines("DelayHideChat");
    if (node().isActiveInTree())
        startRoutine(DelayHideChat(eng::Ref<RealPVPRoomMemberChat>(this)), "DelayHideChat");
}

void RealPVPRoomMemberChat::remapReferences(const eng::CloneMap& map) {
    m_frame = map.map(m_frame);
    m_emoji = map.map(m_emoji);
    m_contentLabel = map.map(m_contentLabel);
}

void RealPVPRoomMemberChat::registerType() {
    using T = RealPVPRoomMemberChat;
    eng::TypeRegistry::add<T>("RealPVPRoomMemberChat",
                              {ENG_FIELD(T, m_frame), ENG_FIELD(T, m_emoji), ENG_FIELD(T, m_contentLabel)});
}

// ---- the pickers ----

void RealPVPRoomChatPicker::Init(RoomChatBarComponent& bar) {
    m_chatBarComponent = &bar;
}

void RealPVPRoomChatPicker::Show() {
    node().activate(true);
    eng::Node* container = Container();
    eng::Node* templ = CellTemplate();
    // An empty cell list is the only sign that building is still due, so a showing that found no
    // matching rows tries again next time.
    const bool build = cells_.empty() && container != nullptr && templ != nullptr;
    if (build) {
        std::vector<const RealPVPChatConfig*> rows;
        for (const auto& [id, row] : RealPVPChatManager::instance().ConfigDict())
            if (row.Type == ChatKind() &&
                row.CanShow(RealPVPChatConfig::ChatPlace::Room, RealPVPChatConfig::ChatInGamePlace::Invalid))
                rows.push_back(&row);
        // Stable, so rows with equal Order keep the sequence in which the config dictionary yields
        // them.
        std::stable_sort(
            rows.begin(), rows.end(),
            [](const RealPVPChatConfig* a, const RealPVPChatConfig* b) { return a->Order < b->Order; });
        for (const RealPVPChatConfig* row : rows) {
            eng::Node& cell = world().clone(*templ, container, false);
            // The name carries the chat id to the tap handler; OnClickCell parses it back, so
            // renaming a cell breaks its sending.
            cell.setName(std::to_string(row->ChatId));
            cell.activate(true);
            Fill(cell, *row);
            if (ui::Button* b = cell.get<ui::Button>()) {
                const eng::Ref<RealPVPRoomChatPicker> self(this);
                // The connection is scoped and has to be kept in taps_, or the tap would be
                // disconnected at once. The picker is held through a Ref, and the cell's name is
                // read at the time of the tap.
                taps_.push_back(b->clicked.subscribeScoped([self, &cell](ui::Button&) {
                    if (RealPVPRoomChatPicker* p = self.get()) p->OnClickCell(cell.name());
                }));
            }
            cells_.push_back(&cell);
        }
    }
    LayOut(build);
}

void RealPVPRoomChatPicker::Close() {
    node().activate(false);
}

void RealPVPRoomChatPicker::OnClickCell(const std::string& cellName) {
    int id = 0;
    const auto [end, ec] = std::from_chars(cellName.data(), cellName.data() + cellName.size(), id);
    // The whole name must be a number: "12" sends id 12, while "12a" or an empty name sends
    // nothing. The picker closes and the tap is logged in either case.
    if (ec == std::errc{} && end == cellName.data() + cellName.size() && m_chatBarComponent)
        m_chatBarComponent->SendChat(SendKind(), id, "");
    Close();
    Log(LogDetail());
}

eng::Node* RealPVPRoomEmojiPanel::Container() const {
    return m_table ? &m_table->node() : nullptr;
}

void RealPVPRoomEmojiPanel::Fill(eng::Node& cell, const RealPVPChatConfig& row) {
    if (ui::Sprite* s = cell.findInTree<ui::Sprite>(true)) s->spriteName = row.SpriteName;
}

void RealPVPRoomEmojiPanel::LayOut(bool built) {
    if (built && m_table) m_table->reposition();
}

void RealPVPRoomEmojiPanel::remapReferences(const eng::CloneMap& map) {
    m_table = map.map(m_table);
    m_emojiItem = map.map(m_emojiItem);
    m_clickMask = map.map(m_clickMask);
}

void RealPVPRoomEmojiPanel::registerType() {
    using T = RealPVPRoomEmojiPanel;
    eng::TypeRegistry::add<T>("RealPVPRoomEmojiPanel",
                              {ENG_FIELD(T, m_table), ENG_FIELD(T, m_emojiItem), ENG_FIELD(T, m_clickMask)});
}

eng::Node* RealPVPRoomWordPanel::Container() const {
    return m_grid ? &m_grid->node() : nullptr;
}

void RealPVPRoomWordPanel::Fill(eng::Node& cell, const RealPVPChatConfig& row) {
    if (ui::Label* l = cell.findInTree<ui::Label>(true)) l->text = row.Words();
}

void RealPVPRoomWordPanel::LayOut(bool) {
    if (m_grid) m_grid->reposition();
}

void RealPVPRoomWordPanel::remapReferences(const eng::CloneMap& map) {
    // After cloning, these must point into the copy, or the new picker would fill and lay out the
    // template's grid. The link to the bar is not mapped here; Init sets it.
    m_grid = map.map(m_grid);
    m_wordItem = map.map(m_wordItem);
    m_clickMask = map.map(m_clickMask);
}

void RealPVPRoomWordPanel::registerType() {
    using T = RealPVPRoomWordPanel;
    eng::TypeRegistry::add<T>("RealPVPRoomWordPanel",
                              {ENG_FIELD(T, m_grid), ENG_FIELD(T, m_wordItem), ENG_FIELD(T, m_clickMask)});
}

// ---- the bar ----

void RoomChatBarComponent::Init(eng::Node& uiRoot, std::vector<RoomChatMemberComponent*> members) {
    m_members = std::move(members);
    // The clone is deactivated even when it lacks the picker component, so it never stays visible
    // under the root.
    if (m_emojiPanel && !m_emojiComponent) {
        eng::Node& n = world().clone(*m_emojiPanel, &uiRoot, false);
        m_emojiComponent = n.get<RealPVPRoomEmojiPanel>();
        if (m_emojiComponent) m_emojiComponent->Init(*this);
        n.activate(false);
    }
    if (m_wordPanel && !m_wordComponent) {
        eng::Node& n = world().clone(*m_wordPanel, &uiRoot, false);
        m_wordComponent = n.get<RealPVPRoomWordPanel>();
        if (m_wordComponent) m_wordComponent->Init(*this);
        n.activate(false);
    }
    // Bubble i belongs to member i: every member of a lobby has an anchor, or the pairing shifts.
    if (m_chatBubble)
        for (RoomChatMemberComponent* m : m_members)
            if (eng::Node* anchor = m ? m->ChatBubbleParent() : nullptr) {
                eng::Node& b = world().clone(*m_chatBubble, anchor, false);
                b.activate(false);
                if (RealPVPRoomMemberChat* chat = b.get<RealPVPRoomMemberChat>())
                    m_bubbleList.push_back(chat);
            }
}

void RoomChatBarComponent::onEnable() {
    // Bubbles hang under the member slots, not under the bar, so one may still be showing from
    // before. Ahead of Init the list is empty and nothing happens.
    for (RealPVPRoomMemberChat* b : m_bubbleList)
        if (b) b->node().activate(false);
    const eng::Ref<RoomChatBarComponent> self(this);
    roomChat_ = HRealPVPRoomManager::instance().onRoomChat.subscribeScoped([self](const HChatData& d) {
        if (RoomChatBarComponent* bar = self.get()) bar->OnRoomChat(d);
    });
}

void RoomChatBarComponent::onDisable() {
    // Assigning an empty connection drops the subscription, so messages that arrive while the bar
    // is disabled get no bubble.
    roomChat_ = {};
}

void RoomChatBarComponent::OnClickBtnSend() {
    if (!m_chatInput) return;
    // White space of any kind around the line is left out: full-width spaces as well.
    const std::string text = Tovrik::Common::StringUtility::Trim(m_chatInput->value());
    // A line of nothing but white space is cleared without being sent or logged.
    if (text.empty()) {
        m_chatInput->setValue("");
        return;
    }
    SendChat(RealPVPChatType::FreeWord, 0, text);
    m_chatInput->setValue("");
    // Logged whether or not the chat manager lets the line go (it shows its own refusal).
    Log("RealPVPRoom_ChatSpeak");
}

void RoomChatBarComponent::OnClickEmojiBtn() {
    if (m_emojiComponent) m_emojiComponent->Show();
}

void RoomChatBarComponent::OnClickWordBtn() {
    if (m_wordComponent) m_wordComponent->Show();
}

void RoomChatBarComponent::SendChat(RealPVPChatType chatType, std::int32_t chatId,
                                    const std::string& content) {
    if (m_members.empty()) return;
    std::vector<std::string> receivers;
    // Null members and empty slots are skipped. If no slot has a user id, the manager is still
    // called, with an empty receiver list.
    for (RoomChatMemberComponent* m : m_members)
        if (m)
            if (std::string id = m->MemberId(); !id.empty()) receivers.push_back(std::move(id));
    RealPVPChatManager::instance().SendRoomChat(std::move(receivers), chatType, chatId, content);
}

// The first slot whose id matches the sender takes the message, and a sender who is in no slot is
// ignored. Empty slots report an empty id, so a message without a uid has to be excluded or it
// would match one of them.
void RoomChatBarComponent::OnRoomChat(const HChatData& d) {
    // Free text was checked by its sender; an emoji or word without its row shows an empty bubble of
    // its kind.
    for (std::size_t i = 0; i < m_bubbleList.size() && i < m_members.size(); ++i)
        if (m_members[i] && m_bubbleList[i] && m_members[i]->MemberId() == d.uid && !d.uid.empty()) {
            m_bubbleList[i]->UpdateChat(d);
            return;
        }
}

// Only the input field and the templates are mapped. Pickers, bubbles and members are left out
// because a copy gets its own from Init.
void RoomChatBarComponent::remapReferences(const eng::CloneMap& map) {
    m_chatInput = map.map(m_chatInput);
    m_chatBubble = map.map(m_chatBubble);
    m_emojiPanel = map.map(m_emojiPanel);
    m_wordPanel = map.map(m_wordPanel);
}

void RoomChatBarComponent::registerType() {
    using T = RoomChatBarComponent;
    eng::TypeRegistry::add<T>("RoomChatBarComponent",
                              {ENG_FIELD(T, m_chatInput), ENG_FIELD(T, m_chatBubble),
                               ENG_FIELD(T, m_emojiPanel), ENG_FIELD(T, m_wordPanel)});
}

namespace pvpchat {
// The shared picker base is abstract and cannot be instantiated, so only its two concrete panels
// are registered.
void registerTypes() {
    RealPVPRoomMemberChat::registerType();
    RealPVPRoomEmojiPanel::registerType();
    RealPVPRoomWordPanel::registerType();
    RoomChatBarComponent::registerType();
}
}  // namespace pvpchat
