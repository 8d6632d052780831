#pragma once
// What every show of a pause screen hands the running online features, so that a run that is never
// finished still counts: the Great Wall count and the activity uploads, the festival activities, and
// the weekly top run and the challenge for a run above a million points. The uploads run in their
// features; the pause screen neither waits for them nor reads their results.
#include <string>

class PauseUploads {
  public:
    // The run's description sent with the activity and leaderboard uploads of the pause and
    // game-over screens: ten localised labels with the run's values, then "||imei:" and the device IMEI.
    static std::string GetUserInfo();
    // Reports the whole seconds spent in the current lane to the missions and starts the lane's clock
    // again, so a second pause in the same lane does not count them twice.
    static void ReportOneLaneSeconds();
    // The Great Wall count (the run's score with its coins' share, or the score alone), the activity
    // upload and the festival activities.
    static void ActivityUploads(bool scoreWithCoins);
    // A run above a million points beating the week's best or the challenge.
    static void TopRunUpload();
};
