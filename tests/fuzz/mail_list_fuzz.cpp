// Takes in arbitrary JSON as the mail list's reply: the store never throws, shows no deleted mail, keeps
// its order rules and at most the friend-gift limit, and the states it saves load back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/mail/MailManager.h"

namespace {
void prepare() {
    // The folders are set on the first input only, so all inputs of a process share one scratch
    // folder.
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        ProfileServices::SetFolders(pattern, pattern);
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    GenericNetworkManager::NetworkResult reply;
    // Both codes report success, so the handler gets past the reply's status and the fuzzed text
    // itself is what gets tested.
    reply.resultCode = 0;
    reply.contentCode = MailManager::kSuccessCode;
    reply.jsonData = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply.jsonData) return 0;
    PlayerInfo::Reset();
    MailManager::ResetForTests();
    MailManager& store = MailManager::Instance();
    try {
        store.OnRequestMailDataCallback(reply);
        const auto shown = store.MailDatas();
        int gifts = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i].state == MailState::Delete || shown[i].id.empty()) std::abort();
            if (shown[i].IsFriendGift() && ++gifts > MailManager::kMaxFriendGiftMails) std::abort();
            if (i > 0) {
                // A mail with items ranks 0 whatever its state; the others rank by their state's
                // numeric value, so the order of MailState matters here. Ranks 0, 0, 1 pass, while
                // 1 followed by 0 aborts.
                const auto rank = [](const MailData& m) { return m.items ? 0 : static_cast<int>(m.state); };
                if (rank(shown[i - 1]) > rank(shown[i])) std::abort();
            }
        }
        if (!shown.empty()) store.ChangeState(shown.front().id, MailState::MarkRead);
        std::vector<std::pair<std::string, MailState>> before;
        // States are asked from the store by id, because the list in shown was taken before the
        // first mail was marked as read.
        for (const MailData& m : shown) before.emplace_back(m.id, store.GetMailState(m.id));
        // Only the store is reset this time, not PlayerInfo, so the states compared next must come
        // from what was saved rather than from the old instance.
        MailManager::ResetForTests();
        for (const auto& [id, state] : before)
            if (MailManager::Instance().GetMailState(id) != state) std::abort();
    } catch (...) {
        // An exception would otherwise pass as handled; aborting makes it a finding.
        std::abort();
    }
    return 0;
}
