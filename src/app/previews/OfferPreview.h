#pragma once
// The offer popups opened by name show a sample offer: "FirstPayPopup" the double coins with a package
// of the server's form (discount and countdown), "FirstPayPopup.MonthCard", ".Effects", ".ReviveRelay",
// ".VipGold", ".VipWhiteGold" and ".TenTimes" the other types; "QuicktobuyPopup" the revive relay with
// the six-keys offer of a running billing activity; "FirstPurchaseBonusPopup" the bonus character;
// "GameoverUI.Offers" a game over on a phone with a SIM card after the local server's packages came
// (double coins and the revive relay), whose sales turn opens the first of them.
#include <string>

namespace offerpreview {
bool Is(const std::string& name);
// The popup the preview opens.
std::string Layout(const std::string& name);
// Before the popup opens: the type, the sample package and what the type reads.
void Prepare(const std::string& name);
}  // namespace offerpreview
