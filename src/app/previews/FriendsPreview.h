#pragma once
// `velmor --open FriendsUI` (and "FriendsUI.Leaderboard", and "GameoverUI.Fellows": the game-over
// screen's top-run page with the same friends) shows the friends screen with sample friends:
// a friend list taken in twice as the game server would send it, so the collect list holds rewards,
// and the cache written as a first sight would write it. The screen's own requests go to a closed
// loopback port and fail at once, which keeps what was taken in.
#include <string>

bool IsFriendsPreview(const std::string& name);
// Before the screen opens: the sample friends.
void PrepareFriendsPreview(const std::string& name);
// Once the screen shows: the leaderboard page for "FriendsUI.Leaderboard", the top-run page for
// "GameoverUI.Fellows".
void FinishFriendsPreview(const std::string& name);

// The friend views ("FriendsUI_online", "LeaderboardUI_online", "BragPopup", "GameoverUI.Friends") show
// the friends a player who brought three friends in by share would have: the channel friend list's
// reply taken in by the hub as it arrives, each friend's picture as its download would leave it (one
// friend has none and shows the placeholder), a best score that passed two of them, one friend ready to
// collect from and one due for a poke.
bool IsHubFriendsPreview(const std::string& name);
void PrepareHubFriendsPreview(const std::string& name);
// The game-over screen opens on its challenge page; the preview turns to the top-run page as a tap would.
void FinishHubFriendsPreview(const std::string& name);
