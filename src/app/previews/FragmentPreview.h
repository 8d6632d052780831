#pragma once
// `velmor --open` of the fragment collection's, the debris exchange's and the heart ladder's popups
// ("CollectActivityPopup", "CollectActivityPutPhoneNumPopup", "CollectActivityCheckPhoneNumPopup",
// "RorIzCollectActivityPopup", "ValenvtineActivityPopup", "CollectActivityPopup.Offline" waiting
// for its ranking, and "CollectActivityPopup.Pictures" with the pictures of the activity's bundle), the
// gather-and-exchange popup on a sample moon-cake activity and the collect popup on its second set,
// "ChallengesScreen.Hunt" the challenges screen on its weekly hunt tab, and "ItemHuntPopup.Running" the item
// hunt popup while its second period runs ("ItemHuntPopup.Missed" with the first period missed): a sample
// activity list, ranking, cards and ladder, nothing sent.
#include <string>

namespace fragmentpreview {
bool Is(const std::string& name);
// The screen name to open for a preview name.
std::string ScreenOf(const std::string& name);
void Prepare(const std::string& name);
}  // namespace fragmentpreview
