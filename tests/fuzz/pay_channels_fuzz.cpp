// Reads arbitrary bytes as what the direct payment channels hear: the first byte picks the configuration
// reply, the configuration cache's payload, the product-list reply, the billing-activity reply or the
// pay-code reply. Nothing throws, the special pay is always one of the channels' own codes (or 0), the
// pay-type list only changes with confirmType 2, and no pay code beyond the day's allowance is copied.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "data/store/BinaryReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/ProfileServices.h"
#include "shop/iap/AliPayCodeManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/PayNetwordController.h"
#include "shop/iap/ThirdPaymentManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        ProfileServices::SetFolders(pattern, pattern);
        InAppData::Build();
        return true;
    }();
    (void)ready;
}

GenericNetworkManager::NetworkResult Result(std::string_view text) {
    GenericNetworkManager::NetworkResult r;
    r.jsonData = MyJsonData::Parse(text);
    r.resultCode = r.jsonData ? 0 : 1;
    r.contentCode = r.jsonData ? MyJsonData::GetInt(*r.jsonData, "code") : -9999;
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 5) {
            case 0:
            case 1: {
                std::string body(text);
                if (data[0] % 5 == 1) {
                    // The cache: the payload's version and text, as the file store hands it back.
                    try {
                        Tovrik::Common::BinaryReader reader(body);
                        reader.ReadInt32();
                        body = reader.ReadString();
                    } catch (const std::exception&) {
                        // Too short or a bad length: the cache's load logs it and applies nothing.
                        break;
                    }
                }
                ThirdPaymentManager::mdata.payType = {7};
                ThirdPaymentManager::LoadData(body);
                const int32_t special = ThirdPaymentManager::TheSpecialPay();
                if (special != 0 && special != 50 && special != 64 && special != 133 && special != 187)
                    std::abort();
                if (ThirdPaymentManager::mdata.confirmType != 2 &&
                    ThirdPaymentManager::mdata.payType != std::vector<int32_t>{7})
                    std::abort();
                break;
            }
            case 2: {
                bool checked = false;
                ThirdPaymentManager::LoadThirdPayProductsData(Result(text), checked);
                break;
            }
            case 3: {
                bool act = false;
                PayNetwordController::ReadReply(text, act);
                if (!InAppData::inAppData.contains(InAppData::SixKeys())) std::abort();
                break;
            }
            case 4: {
                AliPayCodeManager& m = AliPayCodeManager::instance();
                m.m_copyNum = 0;
                m.m_payCodeList.reset();
                eng::Prefs::setInt(AliPayCodeManager::kCopyNumKey, 0);
                m.OnRequestPayCode(Result(text));
                if (eng::Prefs::getInt(AliPayCodeManager::kCopyNumKey) > std::max(m.m_copyNum, 0))
                    std::abort();
                break;
            }
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
