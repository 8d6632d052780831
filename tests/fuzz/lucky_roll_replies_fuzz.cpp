// Hands arbitrary bytes to the lucky roll's and the new-login award's readers: the activity document of
// the draw activity (as the download's "data" and as the profile's cached copy), the free-status reply,
// and the new-login document. None throws or crashes, a board dealt from whatever was read keeps six
// slots or none, and the new-login list is the same after loading the same text twice.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/platform/Application.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/NewLoginAward.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"

namespace {
void prepare() {
    static const bool ready = [] {
        eng::Application::setPersistentDataPath(fuzzkit::scratchFolder());
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    LuckyRollManager::ResetForTests();
    LuckyRollManager& m = LuckyRollManager::Instance();
    const auto doc = MyJsonData::Parse(text);
    m.ParseJsonData(doc ? &*doc : nullptr);
    const auto& board = m.info.RealList();
    if (!board.empty() && board.size() != 6) std::abort();
    if (m.info.CanLuckyDraw(1) && !m.info.LotteryRandIndex()) std::abort();
    PlayerInfo::Instance().Prizes().LuckyRollJsonData(text);
    m.LoadLocalData();
    m.OnFreeStatus(true, doc);
    m.OnFreeStatus(false, doc);

    NewLoginAward::ResetForTests();
    NewLoginAward& a = NewLoginAward::Instance();
    if (doc) {
        a.LoadData(*doc);
        const auto first = a.LoginAwardList;
        a.LoadData(*doc);
        if (a.LoginAwardList != first) std::abort();
        a.On_LoginInfoBack(0, 0, &*doc);
    }
    for (int day = 0; day <= a.GetMaxDayLogin() && day < 64; ++day) (void)a.GetState(day);
    return 0;
}
