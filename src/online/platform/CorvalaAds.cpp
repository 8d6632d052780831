// The facade's advertising side: rewarded videos by slot, native and interstitial ads, the carrier's
// data-traffic offer, app downloads, and the slot ids of the ad service (two sets; the Google channel
// plays its own).
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

using corvala_detail::activity;
using corvala_detail::debugError;
using corvala_detail::debugInfo;
using corvala_detail::gatedCall;

namespace {

// One full set of slot ids. The array sizes must match the pointer lists in useSlots, whose loops
// run to these sizes and use the same index for both: videos[0] goes to videoAd_01, videos[6] to
// videoAd_07.
struct SlotSet {
    std::array<const char*, 7> videos;
    std::array<const char*, 3> images;
};

// Position alone ties an id to its field, so a reordered entry lands in another slot. An entry
// left out would be a null pointer, which std::string cannot be assigned from.
constexpr SlotSet kMainSlots{{"UmK2J1SpRk4XTDJ0-mIgovYJ1XMDwVPq", "7TBPsQDV-076Bww32nbcgwAt7ygGsgwM",
                              "I9ndeoNCn48-EGqYaipzLlPB6SsC9SiU", "eBa2RtMa8QuA2NFEH6uxNZtAX-OYAZGv",
                              "lFmpMXFpT4eoJManKWgYiI-6R1CFouaF", "W6gUS62OW8K97f-fWwRlmg6mkEkS5cuH",
                              "oEfWTB7-VFKvU0wurw77Lf5eeiTyjJEY"},
                             {"3lQrs2y4zHgxuvyKgj0ovsjB-nBGqsy0", "Bm0xeSzisduIJX-Xe7VdDfierLUazGyB",
                              "b05j99mdbJNbKGEJF3pqN12q-TKi039q"}};
constexpr SlotSet kGoogleSlots{{"VBXXUfZLdGCgUAOd3dv7wE-L68sIvfb9", "9KA4EeT59VJtu-P1XKTsZ9tIk826cWkr",
                                "aIornrAVOYQXU7Uf32b6p5-1eW2HrstA", "hqzoLL8mgzBNs34o99DynDNsu-enrFAP",
                                "4qf1tll1kgC7ZQe0-ytTQapaxsaoupLr", "8fe5azx-WsR6sFlggYgonDhZ2ksmLE1D",
                                "RAMS1xwJuN5gupFYoVR-edSAe77v81r7"},
                               {"m68JMvHqe4WVzdhJvxLJ-mxl9rKwGNCR", "uv0JKq56ABef-kApyUe9gHAzXUCRA7H4",
                                "bf6E3MrBTibHiKyDG-CcUFic3E6hl5cu"}};

// Overwrites the facade's shared id fields with a whole set, so the last call wins and no mix of
// two sets remains.
void useSlots(const SlotSet& set) {
    std::string* videos[] = {&Corvala::videoAd_01, &Corvala::videoAd_02, &Corvala::videoAd_03,
                             &Corvala::videoAd_04, &Corvala::videoAd_05, &Corvala::videoAd_06,
                             &Corvala::videoAd_07};
    for (std::size_t i = 0; i < set.videos.size(); ++i) *videos[i] = set.videos[i];
    std::string* images[] = {&Corvala::imageAd_01, &Corvala::imageAd_02, &Corvala::imageAd_03};
    for (std::size_t i = 0; i < set.images.size(); ++i) *images[i] = set.images[i];
    // Stands in neither table, so this field holds the same text whichever set is in use.
    Corvala::videoAd_08 = "nonono";
}

// A slot call without an answer: off the phone only its line; a failure goes to the debug log.
void slotCall(const char* method, std::string_view slotId, const char* offLine, const char* prefix) {
    // A null prefix means no line; the test also keeps a null pointer out of the string
    // concatenation.
    if (prefix) debugInfo(prefix + std::string(slotId));
    gatedCall(false, "", offLine, method, std::string(slotId));
}

}  // namespace

// False covers three cases the caller cannot tell apart: off the phone, a failed bridge call, and
// the platform's own no.
bool Corvala::HasVideoAd(std::string_view slotId) {
    if (!IsEnabled()) {
        debugInfo("hasVideoAd ignore ");
        return false;
    }
    try {
        return activity().call<bool>("HasVideo", std::string(slotId));
    } catch (const std::exception& e) {
        debugError(e.what());
        return false;
    }
}

namespace {
std::uint64_t videoSerial = 0;
}

// Two equal readings mean that ShowVideo was not called in between.
std::uint64_t Corvala::VideoSerial() {
    return videoSerial;
}

void Corvala::ShowVideo(std::string_view slotId) {
    // Counted before the gate, so the serial also moves when the call is ignored or fails: three
    // calls from 0 give 3 even off the phone.
    ++videoSerial;
    gatedCall(true, "", "ShowVideo ignore ", "ShowVideo", std::string(slotId));
}

// Empty both off the phone and after a failure. Passed to ReadNativeAd, an empty text has too few
// pieces and counts as no ad.
std::string Corvala::GetNativeads(std::string_view slotId) {
    if (!IsEnabled()) {
        debugInfo("GetNativeads ignore ");
        return {};
    }
    debugInfo("-------GetNativeads--------" + std::string(slotId));
    try {
        std::string text = activity().call<std::string>("GetNativeads", std::string(slotId));
        debugInfo("-------GetNativeads--------" + text);
        return text;
    } catch (const std::exception& e) {
        debugInfo(e.what());
        return {};
    }
}

// The prefix is chosen by IsEnabled: on the phone the slot id is logged before the call, off it
// slotCall gets null and only the "ignore" line is written.
void Corvala::ShowNativeads(std::string_view slotId) {
    slotCall("ShowNativeAds", slotId, "ShowNativeads ignore ",
             IsEnabled() ? "-------ShowNativeads--------" : nullptr);
}
void Corvala::ClickNativeads(std::string_view slotId) {
    slotCall("ClickNativeads", slotId, "ClickNativeads ignore ",
             IsEnabled() ? "-------ClickNativeads--------" : nullptr);
}
void Corvala::CloseNativeads(std::string_view slotId) {
    slotCall("CloseNativeads", slotId, "CloseNativeads ignore ",
             IsEnabled() ? "-------CloseNativeads--------" : nullptr);
}

// Piece 0 is skipped and pieces past the fifth are ignored: "0|A|B|C|D|E" uses A to D, while
// "0|A|B|C" has four pieces and gives nullopt.
std::optional<Corvala::NativeAd> Corvala::ReadNativeAd(const std::string& text) {
    const std::vector<std::string> fields = corvala_detail::split(text, "|");
    if (fields.size() < 5) return std::nullopt;
    NativeAd ad{fields[1], fields[2], fields[3], fields[4]};
    if (ad.icon.empty()) ad.icon = ad.picture;
    return ad;
}

void Corvala::GotoInterstitialads(std::string_view slotId) {
    // Paying players see no interstitials; one who paid exactly the limit still does.
    if (PlayerInfo::Instance().Purchases().TotalPay() > OnlineSettings::instance().IntersitialAdsTotalPay())
        return;
    // The call takes no answer back. A player over the limit has already returned, so for them not
    // even the "ignore" line is written.
    gatedCall(false, "", "GotoInterstitialads ignore ", "HasInterstitialAds", std::string(slotId));
}

void Corvala::StartDownLoad(const std::string& pid, const std::string& url) {
    // gatedCall tests this again, but the line below comes before it and would otherwise be logged
    // off the phone too.
    if (!IsEnabled()) return;
    debugInfo("StartDownLoad pid:" + pid + " url:" + url);
    gatedCall(false, "", nullptr, "StartDownload", pid, url);
}

void Corvala::JumpOppoGameDowload(const std::string& pkgName) {
    gatedCall(false, "JumpOppoGameDowload", nullptr, "jumpOppoGameDowload", pkgName);
}

void Corvala::showGuangdongFlow() {
    gatedCall(false, "", "editor call showGuangdongFlow", "ShowGuangDongFlow");
}

// Not gated: off the phone activity() raises, and the catch turns that into false without a debug
// line.
bool Corvala::showGameOverAd() {
    try {
        return activity().call<bool>("showGameOverAd");
    } catch (const std::exception&) {
        return false;
    }
}

void Corvala::showHomeAd() {
    debugInfo("Now is Show Home Ad");
}

// Has to come after resetAds, which puts the main set back.
void Corvala::UpdateGoogleAdBlockId() {
    useSlots(kGoogleSlots);
}

// Restores the ids only; videoSerial keeps counting.
void corvala_detail::resetAds() {
    useSlots(kMainSlots);
}
