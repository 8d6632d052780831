#pragma once
// The records of the legacy microblog login's answers from the game server ("/user/login" and
// "/friend/list"), filled by JSONReader by property name, and the shape of one entry of the platform's
// friend leaderboard. Plain records; a list owns its elements.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/settings/IBaseDataObject.h"
#include "data/settings/JSONReader.h"

struct SinaFriend : DataObject<SinaFriend> {
    std::optional<std::string> uid, openid, avatar, nick, gender;
    int32_t games = 0;
    int32_t score = 0;
    std::string getJson() const { return JSONReader().CreateJSONFromObject("", this); }
};
template <>
struct DataObjectTraits<SinaFriend> {
    static constexpr std::string_view kTypeName = "SinaFriend";
    static void Describe(DataTypeBuilder<SinaFriend>& b) {
        b.property("uid", &SinaFriend::uid)
            .property("openid", &SinaFriend::openid)
            .property("avatar", &SinaFriend::avatar)
            .property("nick", &SinaFriend::nick)
            .property("gender", &SinaFriend::gender)
            .property("games", &SinaFriend::games)
            .property("score", &SinaFriend::score);
    }
};

struct SinaFriendList : DataObject<SinaFriendList> {
    std::optional<ArrayList> list;
    const DataType* TypeForName(std::string_view name) const override {
        return name == "list" ? &DataType::Of<SinaFriend>() : nullptr;
    }
    std::string getJson() const { return JSONReader().CreateJSONFromObject("", this); }
};
template <>
struct DataObjectTraits<SinaFriendList> {
    static constexpr std::string_view kTypeName = "SinaFriendList";
    static void Describe(DataTypeBuilder<SinaFriendList>& b) { b.property("list", &SinaFriendList::list); }
};

struct SinaUser : DataObject<SinaUser> {
    std::optional<std::string> avatar, nick;
    int32_t score = 0;
    std::string getJson() const { return JSONReader().CreateJSONFromObject("", this); }
};
template <>
struct DataObjectTraits<SinaUser> {
    static constexpr std::string_view kTypeName = "SinaUser";
    static void Describe(DataTypeBuilder<SinaUser>& b) {
        b.property("avatar", &SinaUser::avatar)
            .property("nick", &SinaUser::nick)
            .property("score", &SinaUser::score);
    }
};

struct SinaUserList : DataObject<SinaUserList> {
    std::optional<ArrayList> list;
    const DataType* TypeForName(std::string_view name) const override {
        return name == "list" ? &DataType::Of<SinaUser>() : nullptr;
    }
    std::string getJson() const { return JSONReader().CreateJSONFromObject("", this); }
};
template <>
struct DataObjectTraits<SinaUserList> {
    static constexpr std::string_view kTypeName = "SinaUserList";
    static void Describe(DataTypeBuilder<SinaUserList>& b) { b.property("list", &SinaUserList::list); }
};

// One entry of the platform's friend leaderboard as the platform sends it (the hub reads the JSON
// itself; these are its keys).
struct CorvalaFriendRank {
    std::optional<std::string> avatar_url, uid, download_url, from, game_name, score, mobile, nick_name;
    bool isSelf = false;
    int32_t can_be_invite = 0;
};

// The records of a list, in order (elements that are not records of T are skipped).
template <class T>
void ForEachRecord(const std::optional<ArrayList>& list, auto&& visit) {
    if (!list) return;
    for (const ListItem& item : *list)
        if (const auto* p = std::get_if<std::unique_ptr<IBaseDataObject>>(&item.value))
            if (const T* typed = dynamic_cast<const T*>(p->get())) visit(*typed);
}
