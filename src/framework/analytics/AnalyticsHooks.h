#pragma once
// What the analytics facade needs of the layers above it: the publisher SDK that carries the events, and
// the game state a few events report. Each part is installed by the subsystem that owns it (the
// FoundationHooks.cpp beside the SDK bridge, the shop, the catalogue, the lottery and the gift offers);
// until then nothing is sent and the game has no characters, boards, treasures or packages.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct AnalyticsHooks {
    // Sending, in the SDK's own argument order.
    std::function<void(const std::string& eventId, const std::string& key, const std::string& value,
                       const std::string& info)>
        simpleStr = [](const std::string&, const std::string&, const std::string&, const std::string&) {};
    std::function<void(const std::string& eventId, const std::string& key, int32_t value)> simpleInt =
        [](const std::string&, const std::string&, int32_t) {};
    std::function<void(int32_t addOrReduce, int32_t afterMoney, int32_t iMoney, int32_t reason,
                       int32_t iMoneyType, int32_t level, const std::string& productid,
                       const std::string& place)>
        moneyFlow = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&,
                       const std::string&) {};
    std::function<void(int32_t iGoodsType, int32_t iGoodsId, int32_t count, int32_t iMoney, int32_t reason,
                       int32_t level, int32_t iMoneyType)>
        itemMoneyFlow = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {};
    std::function<void(int32_t score, int32_t rank, int32_t time, int32_t goldNumber,
                       const std::string& extStr)>
        roundFlow = [](int32_t, int32_t, int32_t, int32_t, const std::string&) {};
    std::function<void(int32_t level)> playerExpFlow = [](int32_t) {};
    std::function<void(int32_t value)> loadingCompleted = [](int32_t) {};

    // The engagement-campaign service.
    std::function<void(const std::string& eventName, int result)> tapReasonCustomEvent =
        [](const std::string&, int) {};
    std::function<void(int64_t actionId, const std::string& result, int type)> tapReasonActionResult =
        [](int64_t, const std::string&, int) {};
    std::function<void(int64_t actionId)> tapReasonImpression = [](int64_t) {};
    std::function<void(int64_t actionId)> tapReasonDismiss = [](int64_t) {};
    std::function<void(int64_t actionId)> tapReasonClick = [](int64_t) {};

    // Whether the purchase under way came from the second confirmation of a lacking currency; reading
    // the flag clears it.
    std::function<bool()> takeSecondConfirm = [] { return false; };
    // A character's number by its name; nothing for a name that is no character.
    std::function<std::optional<int>(const std::string& name)> characterNumber = [](const std::string&) {
        return std::optional<int>();
    };
    // The names and ids the prop-id table is built from, in their analytics order.
    std::function<std::vector<std::string>()> characterNames = [] { return std::vector<std::string>(); };
    std::function<std::vector<std::string>()> boardNames = [] { return std::vector<std::string>(); };
    std::function<std::vector<int>()> treasureIds = [] { return std::vector<int>(); };

    // Campaign popups: whether the tutorial is done, a gift package's type by product id, and what
    // opens that package's popup on the given screen (empty when the screen does not offer it).
    std::function<bool()> tutorialCompleted = [] { return false; };
    std::function<std::optional<int>(const std::string& productId)> packageTypeOf = [](const std::string&) {
        return std::optional<int>();
    };
    std::function<std::function<void()>(const std::string& screen, int packageType)> packageOpener =
        [](const std::string&, int) { return std::function<void()>(); };

    static AnalyticsHooks& current() {
        static AnalyticsHooks hooks;
        return hooks;
    }
};
