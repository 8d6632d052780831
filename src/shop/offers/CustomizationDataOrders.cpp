// Buying a gift package through the purchase ledger. The package the player saw (its names filled in,
// with the try board, the colour board and the pair shown) is captured when its order opens and kept
// in a checksummed file beside the ledger ("giftorders"), so that the ledger's delivery of that order,
// and of no other, grants exactly it, once, also when the game stopped between payment and grant.
#include <charconv>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/store/FileUtil.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/ProfileServices.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/DavurPackagePopup.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

using M = CustomizationDataManager;
using Package = CustomizationDataStruct;
using Json = nlohmann::ordered_json;
using Tovrik::Common::FileUtil;

namespace {

constexpr int kRedundancy = 1;
constexpr int kSlots = 3;
// A capture the running purchase took before its order had an id: a platform that answers inside
// BuyInApp delivers before the order id is known here.
struct Capture {
    Package package;
    M::AwardContext context;
    // The record's own character name before the package was refreshed for the purchase (a pack whose
    // pick list names nothing loses it there): the selling popup's follow-up grants that character.
    std::string listedCharacter;
};
std::optional<Capture> inFlight_;

std::filesystem::path OrdersPath() {
    return ProfileServices::SaveFolder() / "giftorders";
}

std::string FloatText(float v) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

float FloatOf(const Json& j) {
    if (j.is_number()) return j.get<float>();
    if (!j.is_string()) return 0;
    const std::string& s = j.get_ref<const std::string&>();
    float v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

Json ToJson(const Capture& c) {
    const Package& d = c.package;
    Json pairs = Json::array();
    for (const CharacterCombineHoverboard& p : d.MultiCharacterAndBoardList)
        pairs.push_back(Json::array({NameOf(p.character), NameOf(p.board)}));
    Json j = {{"productId", d.productId},
              {"name", d.name},
              {"packageType", d.packageType},
              {"price", FloatText(d.price)},
              {"priceType", d.priceType},
              {"version", d.version_num},
              {"coins", d.iGoldNum},
              {"keys", d.iKeyNum},
              {"hoverboards", d.iHoverboardNum},
              {"scoreboosters", d.iPlus5ItemNum},
              {"headstarts", d.iHeadStartNum},
              {"treasure", d.TreasureID},
              {"goldKeys", d.iGoldKeyNum},
              {"doubleCoins", d.isDoubleCoine},
              {"popDay", d.popDay},
              {"cancelNum", d.cancelNum},
              {"character", d.characterName},
              {"board", d.boardName},
              {"pairs", pairs},
              {"tryBoard", NameOf(c.context.tryBoard)}};
    if (c.context.colourBoard) j["colourBoard"] = *c.context.colourBoard;
    if (!c.listedCharacter.empty()) j["listedCharacter"] = c.listedCharacter;
    if (c.context.pair)
        j["pair"] = Json::array({NameOf(c.context.pair->character), NameOf(c.context.pair->board)});
    return j;
}

// A saved capture; nothing when it does not read (a member name the game no longer knows included).
std::optional<Capture> FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        Capture c;
        Package& d = c.package;
        d.productId = j.at("productId").get<std::string>();
        d.name = j.value("name", std::string());
        d.packageType = j.at("packageType").get<int>();
        d.price = FloatOf(j.value("price", Json("0")));
        d.priceType = j.value("priceType", 0);
        d.version_num = j.value("version", 0);
        d.iGoldNum = j.value("coins", 0);
        d.iKeyNum = j.value("keys", 0);
        d.iHoverboardNum = j.value("hoverboards", 0);
        d.iPlus5ItemNum = j.value("scoreboosters", 0);
        d.iHeadStartNum = j.value("headstarts", 0);
        d.TreasureID = j.value("treasure", -1);
        d.iGoldKeyNum = j.value("goldKeys", 0);
        d.isDoubleCoine = j.value("doubleCoins", false);
        d.popDay = j.value("popDay", 0);
        d.cancelNum = j.value("cancelNum", 0);
        d.characterName = j.value("character", std::string());
        d.boardName = j.value("board", std::string());
        const auto pairOf = [](const Json& p) -> std::optional<CharacterCombineHoverboard> {
            if (!p.is_array() || p.size() != 2) return std::nullopt;
            const auto ch = M::CharacterByName(p[0].get<std::string>());
            const auto b = M::BoardByName(p[1].get<std::string>());
            if (!ch || !b) return std::nullopt;
            return CharacterCombineHoverboard{*ch, *b};
        };
        for (const Json& p : j.value("pairs", Json::array())) {
            const auto pair = pairOf(p);
            if (!pair) return std::nullopt;
            d.MultiCharacterAndBoardList.push_back(*pair);
        }
        const auto tryBoard = M::BoardByName(j.value("tryBoard", std::string("normal")));
        if (!tryBoard) return std::nullopt;
        c.context.tryBoard = *tryBoard;
        if (j.contains("colourBoard")) c.context.colourBoard = j["colourBoard"].get<std::string>();
        c.listedCharacter = j.value("listedCharacter", std::string());
        if (j.contains("pair")) {
            c.context.pair = pairOf(j["pair"]);
            if (!c.context.pair) return std::nullopt;
        }
        return c;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::map<std::string, Capture> LoadCaptures() {
    std::map<std::string, Capture> out;
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) return out;
    std::string text;
    try {
        text = FileUtil::Load(OrdersPath().string(), *secret, std::nullopt, false);
    } catch (const Tovrik::Common::FileNotFoundError&) {
        return out;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Gift orders: the saved packages do not read: ") + e.what());
        return out;
    }
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        eng::Log::error("Gift orders: the saved packages are no object");
        return out;
    }
    for (const auto& [id, entry] : j.items()) {
        if (auto c = FromJson(entry))
            out.emplace(id, std::move(*c));
        else
            eng::Log::error("Gift orders: the package of order " + id + " does not read");
    }
    return out;
}

bool SaveCaptures(const std::map<std::string, Capture>& captures) {
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) {
        eng::Log::error("Gift orders: the profile protection key is missing; nothing saved");
        return false;
    }
    Json j = Json::object();
    for (const auto& [id, c] : captures) j[id] = ToJson(c);
    try {
        const auto path = OrdersPath();
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        const std::string text = j.dump();
        FileUtil::Save(path.string(), text, *secret, 0, static_cast<std::int32_t>(text.size()), kRedundancy,
                       kSlots);
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Gift orders: the packages could not be saved: ") + e.what());
        return false;
    }
}

// Captures of orders the ledger settled (or no longer holds) are done with.
void DropSettled(std::map<std::string, Capture>& captures) {
    const PurchaseLedger& ledger = InAppManager::Instance().Ledger();
    for (auto it = captures.begin(); it != captures.end();) {
        const PurchaseOrder* o = ledger.Find(it->first);
        it = o && o->open() ? std::next(it) : captures.erase(it);
    }
}

}  // namespace

void M::RefreshGiftData(Package& d) {
    const int t = d.packageType;
    PlayerInfo& p = PlayerInfo::Instance();
    if ((t == 14 || t == 33) && AnyCCH()) {
        const CharacterCombineHoverboard pair = CurrentCCH();
        d.characterName = std::string(NameOf(pair.character));
        d.boardName = std::string(NameOf(pair.board));
    } else if (IsThirdPaymentPack(t) || t == 2) {
        const CharacterCombineHoverboard pair = GetThirdPaymentChaAndBoard(d);
        d.characterName = pair.character == Characters::CharacterType::slick ? "" : NameOf(pair.character);
        d.boardName = pair.board == Rovurirediz::BoardType::normal ? "" : NameOf(pair.board);
    } else if (t == 16 || t == 17) {
        using G = PlayerInfo::LastShowGiftType_SC_Enum;
        const bool character = t == 17;
        const G shown = character ? G::ChineseEditionCharacter : G::SpecialHoverboard;
        const int index = character ? CustomizeGiftNewPopup::lasVegasChineseCharacterdIndex_
                                    : CustomizeGiftNewPopup::lasVegasSpecialBoardIndex_;
        if (character)
            d.characterName = NameOf(
                static_cast<Characters::CharacterType>(CustomizeGiftNewPopup::lasVegasChineseCharacter_));
        else
            d.boardName =
                NameOf(static_cast<Rovurirediz::BoardType>(CustomizeGiftNewPopup::lasVegasSpecialBoard_));
        if (CustomizeGiftNewPopup::isFromGameOverScreen_)
            p.singaporeLastShowGiftType_.Value(shown);
        else
            p.Offers().LastShowGiftType_SC(shown);
        const auto setIndex = [character, index] {
            PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
            if (character)
                offers.LasVeGasCharacterIndex(index);
            else
                offers.LasVegasHoverBoardIndex(index);
        };
        // From the front screen's package button the index moves when the screen refreshes its
        // showcase; anywhere else at once.
        if (FrontScreen::FromPackageBtn() && UIScreenController::GetTopScreenName() != "GameoverUI") {
            FrontScreen::refreshBoardAndCharacterCallback_ = setIndex;
        } else {
            FrontScreen::FromPackageBtn(false);
            setIndex();
        }
        p.SaveIfDirty();
    }
}

void M::RefreshGiftData(const Package& listed) {
    // The listed package itself gets the names, as the screens that show it read them from the list.
    for (auto* list : {&mData, &_specialData})
        for (Package& d : *list)
            if (&d == &listed) return RefreshGiftData(d);
}

PurchaseOrder M::BuyPackage(const Package& d, const std::string& origin, bool thirdPay) {
    Capture capture{d, {}, d.characterName};
    // The special gift popup sells its package as it shows it; the names the main popup fills in on
    // the device (the city-edition showcase among them) are not its own.
    if (origin != SpecialGiftPopup::NAME) RefreshGiftData(capture.package);
    capture.context = ContextNow(capture.package);
    inFlight_ = capture;
    // No award bundle goes with the order: the manager's own fallback grant of a bundle would pay the
    // package a second time beside this delivery.
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(d.productId, IsNewYearPackage(d.packageType) ? std::string() : d.name,
                                          d.price, thirdPay, nullptr, origin);
    inFlight_.reset();
    const auto now = InAppManager::Instance().Order(order.id);
    if (!order.id.empty() && now && now->open()) {
        auto captures = LoadCaptures();
        DropSettled(captures);
        captures[order.id] = std::move(capture);
        SaveCaptures(captures);
    }
    return order;
}

namespace {
// The package an order grants with its award context, or nothing when the order is no gift package's.
std::optional<Capture> OrderCapture(const PurchaseOrder& order) {
    const auto captures = LoadCaptures();
    if (const auto it = captures.find(order.id); it != captures.end()) return it->second;
    if (inFlight_ && inFlight_->package.productId == order.productId) return inFlight_;
    // Bought where no capture was taken (a notice, a restore): the package listed for the product.
    const Package* listed = M::GetDataByProductId(order.productId);
    if (!listed) return std::nullopt;
    Capture now{*listed, {}, listed->characterName};
    M::RefreshGiftData(now.package);
    now.context = M::ContextNow(now.package);
    return now;
}
}  // namespace

std::optional<std::string> M::UndeliverableOrder(const PurchaseOrder& order) {
    if (order.origin == SpecialGiftPopup::NAME) return std::nullopt;
    const std::optional<Capture> capture = OrderCapture(order);
    if (!capture) return std::nullopt;
    return GetCustomAwardData(capture->package, capture->context).Unreadable();
}

bool M::DeliverOrder(const PurchaseOrder& order) {
    const std::optional<Capture> capture = OrderCapture(order);
    if (!capture) return false;
    eng::Log::info("Gift orders: order " + order.id + " grants package " + capture->package.productId);
    // The special gift popup pays out by its own award list.
    if (order.origin == SpecialGiftPopup::NAME) {
        SpecialGiftPopup::PayOut(capture->package, order.productId);
        return true;
    }
    if (IsNewYearPackage(capture->package.packageType)) return GrantNewYearPackage(capture->package);
    // The Davur pack grants its character only (and starts its award days): not the package award.
    if (order.origin == DavurPackagePopup::NAME) {
        DavurPackagePopup::GrantPurchaseFollowUp(capture->listedCharacter, order);
        return true;
    }
    const bool granted = OnBuySuccess(capture->package, capture->context);
    // The capture stays until the ledger marks the order delivered: a stop before that pays it again
    // from here, and the profile's record of the order keeps that from paying twice.
    return granted;
}

void M::ForgetOrder(const std::string& orderId) {
    auto captures = LoadCaptures();
    const std::size_t before = captures.size();
    captures.erase(orderId);
    DropSettled(captures);
    if (captures.size() != before) SaveCaptures(captures);
}

std::optional<Package> M::CapturedPackage(const std::string& orderId) {
    const auto captures = LoadCaptures();
    const auto it = captures.find(orderId);
    if (it == captures.end()) return std::nullopt;
    return it->second.package;
}
