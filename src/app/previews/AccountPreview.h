#pragma once
// The account's screens with samples: the mail box and a mail ("MyMailPopup", "MailDetailPopup"), the
// news notices ("NoticePopup", "NoticePopup.Picture"), the public notice ("Publicpopup") and the upgrades
// shop's notice carousel, the new activity popup's score activity, and the profile cards ("PlayerInfoPopup",
// "MyInfoPopup", "MyAccountPopup", "MyAvatarPopup", "MyInfoScreen") with a sample server profile.
#include <string>

namespace accountpreview {
// A few mails of every kind, taken in as the mail list's reply would bring them.
void SeedMail();
// Two news notices as the notice download would bring them: a text notice leading to the shop and a
// picture notice (its picture already in the picture cache). The picture one first with pictureFirst.
void SeedNotices(bool pictureFirst);
// Two shop pictures for the upgrades shop's notice carousel, their pictures already in the cache.
void SeedShopNotices();
// The online settings' public notice ("Publicpopup") in the chosen language, its window from today to
// a week on: a fresh profile has no settings download, and the popup would say it could not be read.
void SeedPublicNotice();
// The update prompt's settings: a newer version and what it brings.
void SeedUpdateApp();
// The score activity of a list download: a fresh profile has no list yet.
void SeedActivities();
// The profile cards show sample records; the own card asks the server on every show, which here is a
// closed loopback port, so the fetch fails at once and never reaches a host outside the machine.
void PrepareProfile(const std::string& name);
void FinishProfile(const std::string& name);
}  // namespace accountpreview
