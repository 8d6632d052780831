#pragma once
// The samples behind `velmor --open NAME`: what a screen opened by name shows on a fresh, offline
// profile. Each area's preview here seeds its screens as the server's answers would, from the sample
// replies of content/previews/ (data/settings/SampleReplies.h); these two run them all, in order.
#include <filesystem>
#include <string>

namespace previews {

// Before the named screen opens, once the menu scene runs: every preview that knows the name seeds it.
void Prepare(const std::string& name);
// Ten frames after it opened: the previews that turn the screen to a page or tab, as a tap would.
void Finish(const std::string& name);

// The friend's head of the sample gift mail and of the friend a new best score passed: a picture of the
// content folder in the picture cache, so nothing is fetched.
inline constexpr const char* kSampleHeadUrl = "http://127.0.0.1/pictures/friend-head";
// Puts a picture of the content folder in the picture cache under `url`, as a finished download of it
// would leave it, so the screen shows it without fetching anything.
void CacheSamplePicture(const std::filesystem::path& picture, const std::string& url);

}  // namespace previews
