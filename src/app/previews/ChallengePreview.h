#pragma once
// The monthly challenge's screens opened by name (`velmor --open RealRankUI`) show a sample month: an
// announcement, a top list and the list around the player taken in as the server's replies would bring
// them. Their own requests go to a closed loopback port and fail at once, which keeps what was taken in.
// With servers to play against (`--online local`) nothing is seeded: the screens show their answers.
#include <string>

namespace challengepreview {
// Whether the name is one of the challenge's screens or popups (or the reward-period variant
// "RealRankUI.Reward"); the layout's own name is `layout`.
bool IsChallengePreview(const std::string& name, std::string* layout = nullptr);
// Seeds the challenge manager for the name.
void Prepare(const std::string& name);
}  // namespace challengepreview
