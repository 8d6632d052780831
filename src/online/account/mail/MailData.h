#pragma once
// One server mail as the mail store keeps it, and the enumerations it is read and shown by.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "meta/catalogue/ItemData.h"

// The reading state of a mail on this device, stored by its name in the profile.
enum class MailState {
    New = 0,       // never opened; counted by the entry buttons
    Reading = 1,   // its row is expanded in the list right now; loaded back as MarkRead
    MarkRead = 2,  // opened at least once; delete-all may remove it when it carries no rewards
    Overdue = 3,   // kept for its display slot; nothing sets it
    Delete = 4,    // deleted or claimed: hidden everywhere and never claimed again
};
std::string_view ToString(MailState state);
// A state by its name or its number; none for anything else.
std::optional<MailState> ParseMailState(std::string_view text);

enum class MailType {
    Normal = 0,      // every type number other than 4 is handled like this
    FriendGift = 4,  // a hoverboard gift from a friend; the title carries "friend id|head|name"
};

// What the detail popup's action button does besides claiming or closing.
enum class mailFuntion {
    None = 0,
    QQ = 1,   // joins the QQ group of extraInfo "group id|Android key|iOS key"
    Web = 2,  // opens the page address of extraInfo
};

struct MailData {
    std::string id;
    // For a friend-gift mail the raw "friend id|head|name" text.
    std::string title;
    std::string content;
    // A copy of the stored state, refreshed each time the display list is built.
    MailState state = MailState::New;
    // The server's Unix seconds; shown as wall-clock times of UTC+8.
    int64_t startTime = 0;
    // Kept as sent; the device takes no action on it.
    int64_t endTime = 0;
    // None for a mail without rewards.
    std::optional<ItemData> items;
    int type = 0;
    std::string friendId;
    std::string friendHead;
    std::string friendName;
    mailFuntion skipModel = mailFuntion::None;
    std::string extraInfo;
    // The action button's caption; empty for the default one.
    std::string buttonDisp;

    bool IsFriendGift() const { return type == static_cast<int>(MailType::FriendGift); }
};
