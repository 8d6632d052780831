#pragma once
// The button of one coin or key pack (an in-app product of the catalogue). It picks the pack's look:
// on sale (a bonus tier whose online value under the tier name is negative: the amount off), the bonus
// look (a bonus tier: the gift number), or the plain look with the most-popular or most-discount
// sticker; a discounted button in a coin shop moves into the list's sale banner (the row "005") and
// stacks there. A click buys the product under an order of its own, or leaves the purchase to the
// second-confirm popup when the direct-payment configuration asks for the payment method first. The
// button hears only its own order: its delivery draws the button again (the purchase manager grants
// the goods), its failure or the button's end lets go of the handlers.
//
// The profile saves the used shop bonuses (tier -> activity id) through the two text functions.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "meta/progression/PowerupType.h"
#include "shop/store/DiscountButton.h"

class CoinScreen;
struct InAppProfile;

class CoinButtonHelper : public DiscountButton {
    ENG_MESSAGES(CoinButtonHelper, M("OnClick", &CoinButtonHelper::OnClick),
                 M("ForceEndDiscount", &CoinButtonHelper::ForceEndDiscount))
  public:
    std::string key;
    int index = 0;
    // 0 the store and carrier; 1 WeChat Pay, 2 Alipay, ... a direct pay type.
    int payType = 0;
    bool inited = false;
    bool scheduleSetup = true;
    eng::Node* onDisplayParent = nullptr;
    CoinScreen* coinScreen = nullptr;
    // The sticker template (its "Label" child carries the text) and the sticker once made.
    std::string m_stickerPrefab;
    eng::Node* m_stickerGo = nullptr;
    bool m_hasSticker = false;
    // Run after every handled click (the not-enough-currency popup closes itself through it).
    std::function<void()> onClick;

    void Init(int sendIndex, const std::string& sendAppTierName, int type);
    void _Setup(bool forceEndDiscount);
    // A power-up stock changed while the button is enabled: the looks again with the bonus of the
    // running activity, a bonus button stacked into the banner, a plain one back out to the list.
    void _Setup(PowerupType powerupType, int newAmount);
    void ForceEndDiscount();
    // A recharge with a bonus was delivered, through this button or any other: the looks again.
    void OnPurchaseSuccess();
    void OnClick();
    // A bonus tier of the running activity not yet used.
    bool ExtraStuff() const;
    // A bonus tier whose online value under its tier name is negative.
    bool OnSale() const;
    // The order the last click started, while it waits ("" when none).
    const std::string& WaitingOrder() const { return orderId_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

    // "name:id" entries joined by ";" (the table's order); the empty table gives "".
    static std::string getStringFromDictionary(const std::map<std::string, int>& table);
    // Empty pieces are skipped; a piece without a name, ":" and an integer is skipped alone (counted in
    // badPieces when given), so one damaged piece never loses the other tiers' records.
    static std::map<std::string, int> getDictionartFromString(std::string_view text,
                                                              int* badPieces = nullptr);

  private:
    void DrawLook(bool forceEndDiscount);
    // The base's plain look; a hoverboard pack also tells the player's stock.
    void ShowNormal(const InAppProfile& profile);
    void MoveIntoBanner(float step, float base);
    void Buy();
    void Settled();
    std::string orderId_;
    eng::ScopedConnection prices_, delivered_, failed_, stock_, recharges_;
};
