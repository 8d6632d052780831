#pragma once
// The welfare hub opened by name (`velmor --open WelfarePopup`) shows every tab its sample player
// earns: the welfare switches on, a server state on login day 3, 8 paid, level 12 of a start at 3,
// 30 treasure keys spent. "WelfarePopup.<Tab>" opens it on that tab (Login, HuiLiu, Share,
// WeiXinAttention, FreeBoard, FirstPay, Upgrade, Treasure, Recharge, CostTreasures, Lottery,
// NewLoginAct; LotteryPage: the lottery tab with the ring page over the same board). The lucky-roll activity
// and the new-login award are a sample of each (eight wheel prizes that also make the turntable's board, a
// week of login days); "LuckyRollPopup" and "LuckyRollPhoneNumberPopup" open on the same sample.
#include <string>

namespace welfarepreview {
// A welfare preview name: "WelfarePopup" or "WelfarePopup.<Tab>".
bool Is(const std::string& name);
// "LuckyRollPopup" or "LuckyRollPhoneNumberPopup" (opened as they are, on the sample activity).
bool IsLuckyRoll(const std::string& name);
void Prepare(const std::string& name);
}  // namespace welfarepreview
