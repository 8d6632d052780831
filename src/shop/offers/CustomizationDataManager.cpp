#include "shop/offers/CustomizationDataManager.h"

#include <algorithm>

#include "debug/StandInTrace.h"

#include <charconv>

#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"

namespace {

bool ParseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
}

}  // namespace

std::string CustomizationDataManager::getStringFromFlags(const std::vector<CustomizationGetFlag>& flags) {
    std::string out;
    for (const auto& f : flags) {
        if (!out.empty()) out += ';';
        out += ProfileClock::FormatDouble(f.price) + "_" + std::to_string(f.priceType) + "_" +
               std::to_string(f.version) + "_" + ProfileClock::GeneralDateTime(f.time);
    }
    return out;
}

std::optional<std::vector<CustomizationGetFlag>> CustomizationDataManager::getFlagListFromString(
    std::string_view text) {
    std::vector<CustomizationGetFlag> flags;
    std::size_t start = 0;
    while (start < text.size()) {
        auto semi = text.find(';', start);
        if (semi == std::string_view::npos) semi = text.size();
        std::string_view part = text.substr(start, semi - start);
        start = semi + 1;
        if (part.empty()) continue;
        std::string_view fields[4];
        for (int i = 0; i < 3; ++i) {
            const auto cut = part.find('_');
            if (cut == std::string_view::npos) return std::nullopt;
            fields[i] = part.substr(0, cut);
            part.remove_prefix(cut + 1);
        }
        fields[3] = part;
        CustomizationGetFlag flag;
        const auto price = ProfileClock::ParseDouble(fields[0]);
        const auto time = ProfileClock::ParseDateTime(fields[3]);
        if (!price || !ParseInt(fields[1], flag.priceType) || !ParseInt(fields[2], flag.version) || !time)
            return std::nullopt;
        flag.price = static_cast<float>(*price);
        flag.time = *time;
        flags.push_back(flag);
    }
    return flags;
}

namespace CustomizationDataManager {
const CustomizationDataStruct* GetDataByProductId(std::string_view productId) {
    if (productId.empty()) return nullptr;
    for (const auto* list : {&data, &data2})
        for (const auto& p : *list)
            if (p.productId == productId) return &p;
    return nullptr;
}
bool IsThirdPaymentPack(int t) {
    return t == 40 || t == 43 || t == 44 || t == 49 || t == 50 || t == 51 || (t >= 53 && t <= 60);
}
void RefreshGiftData(const CustomizationDataStruct& package) {
    StandInTrace::Record("CustomizationDataManager.RefreshGiftData:" + package.productId);
}
bool ShouldShowCustomizeNewPopup(const CustomizationDataStruct& package) {
    return package.showNewPopup;
}

namespace {
bool isLimitedPair(const CustomizationDataStruct& d) {
    return (d.packageType == 14 || d.packageType == 33) && ShouldShowCustomizeNewPopup(d);
}
}  // namespace

bool CanShowDoubleCoinPopup() {
    return !PlayerInfo::Instance().Powerups().hasDoubleCoins();
}

bool AnyCCH() {
    CurrentCCH.reset();
    for (const CustomizationDataStruct& d : data)
        if (isLimitedPair(d)) {
            CurrentCCH = d;
            break;
        }
    return CurrentCCH.has_value();
}

std::vector<CustomizationDataStruct> CustomizeNewPopupList_Super() {
    std::vector<CustomizationDataStruct> out;
    for (const CustomizationDataStruct& d : data)
        if (isLimitedPair(d)) out.push_back(d);
    return out;
}
}  // namespace CustomizationDataManager

void CustomizationDataManager::Init() {
    StandInTrace::Record("CustomizationDataManager.Init");
}

bool CustomizationDataManager::HasGiftType(CUSTOMIZATIONTYPE type) {
    const int t = static_cast<int>(type);
    for (const auto* list : {&data, &data2})
        for (const CustomizationDataStruct& p : *list)
            if (p.packageType == t) return true;
    return false;
}

bool CustomizationDataManager::ShouldShowPopupInRevive(CUSTOMIZATIONTYPE type) {
    return std::find(showInRevive.begin(), showInRevive.end(), static_cast<int>(type)) != showInRevive.end();
}

int CustomizationDataManager::NextOpenIndex(const std::vector<bool>& open, int last) {
    const int n = static_cast<int>(open.size());
    if (n == 0) return -1;
    if (last < 0 || last >= n) last = n - 1;
    for (int step = 1; step <= n; ++step) {
        const int i = (last + step) % n;
        if (open[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

int CustomizationDataManager::GetNextIndex(const std::vector<bool>& blocked, int last) {
    std::vector<bool> open(blocked.size());
    for (std::size_t i = 0; i < blocked.size(); ++i) open[i] = !blocked[i];
    return NextOpenIndex(open, last);
}

std::vector<CustomizationDataStruct> CustomizationDataManager::PackagesOfType(int packageType) {
    std::vector<CustomizationDataStruct> out;
    for (const CustomizationDataStruct& d : data)
        if (d.packageType == packageType) out.push_back(d);
    return out;
}

bool CustomizationDataManager::LasVegas_Check(int packageType, bool fromGameOver) {
    if (fromGameOver && !shouldShowPopupInGoverUI()) return false;
    for (const CustomizationDataStruct& d : data)
        if (d.packageType == packageType && d.showNewPopup) return true;
    return false;
}
