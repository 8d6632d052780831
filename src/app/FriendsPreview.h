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
