#pragma once
// `velmor --open` of the collect rankings' screens ("CollectGreatWallActivityPopup",
// "CollectCoinActivityPopup", "CollectGoldBoxActivityPopup", "ActivityScreen"): against the local
// services (--online local) the screens show what the services answer, from the activity list on;
// offline they show a sample ranking of twelve players, activity friends and a gift waiting, and the
// gold box with three boxes and a countdown running.
#include <string>

bool IsCollectPreview(const std::string& name);
// Before the screen opens: the activity list and the ranking (sample or asked for).
void PrepareCollectPreview(const std::string& name);
// Once the screen shows: the sample gold boxes (offline only).
void FinishCollectPreview(const std::string& name);
