/*
 * Loads a promotion picture from a local file into the game-over poster, and adjusts the login
 * buttons beside it. A routine asks the platform for the promotion, builds the file's address from
 * its JSON, reads and decodes the bytes, and shows the poster node only when all of that worked.
 * The ad id it stores is the one a later tap reports. Closing drops the texture and asks for a new
 * promotion. The helper class keeps one login button and fades two sprites together.
 */
#include "ui/ingame/GameOverPosterPopup.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"
#include "online/platform/Corvala.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Keeps the characters a file name may hold: letters, digits, '_', '-' and single dots not at the start.
std::string FileNamePart(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        // Separators and leading dots fall out, so the result cannot name another folder: "../a
        // b.png" becomes "ab.png", and "a..b" becomes "a.b".
        if (plain || (c == '.' && !out.empty() && out.back() != '.')) out += ch;
    }
    return out;
}

}  // namespace

std::optional<std::string> PromotionPictureAddress(const std::string& info) {
    if (info.size() < 2) return std::nullopt;
    const auto json = MyJsonData::Parse(info);
    if (!json || !json->is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> std::string {
        const auto it = json->find(key);
        if (it == json->end()) return {};
        if (it->is_string()) return it->get<std::string>();
        // An id may come as a number or a string; other kinds count as missing.
        if (it->is_number_integer()) return std::to_string(it->get<long long>());
        return {};
    };
    const std::string icon = text("icon");
    const std::size_t slash = icon.find_last_of("/\\");
    const std::string id = FileNamePart(text("id"));
    const std::string file = FileNamePart(slash == std::string::npos ? icon : icon.substr(slash + 1));
    if (id.empty() || file.empty()) return std::nullopt;
    return "file://" + Globals::BaseAdUrl() + id + "_" + file;
}

void GameOverPosterPopup::onEnable() {
    if (PosterAdTexture) PosterAdTexture->activate(false);
    startRoutine(showImageAd(), "showImageAd");
}

void GameOverPosterPopup::showGameOverPoster() {
    startRoutine(showImageAd(), "showImageAd");
}

eng::Routine GameOverPosterPopup::showImageAd() {
    co_yield eng::NextFrame{};
    // Cleared before any early exit, so a show without a promotion does not keep the previous
    // one's id and address.
    adID.clear();
    pictureAddress.reset();
    // Off the phone the poster would be a fixed test picture on a drive this platform has not: it is
    // named, and nothing is loaded.
    if (!Corvala::IsEnabled()) {
        eng::Log::error("d|/shop.png");
        co_return;
    }
    if (!Corvala::hasAd(Corvala::M_AD_GAME_OVER_F)) co_return;
    const std::string info = Corvala::GetPromotionInfo(Corvala::M_AD_GAME_OVER_F);
    pictureAddress = PromotionPictureAddress(info);
    if (!pictureAddress) co_return;
    if (const auto json = MyJsonData::Parse(info); json && json->is_object() && json->contains("id")) {
        const auto& id = (*json)["id"];
        // dump() writes a number as plain digits, so id 7 is kept as "7".
        adID = id.is_string() ? id.get<std::string>() : id.dump();
    }
    Corvala::logADshow(adID);
    // A local file: read at once, within a size a poster never needs more than.
    constexpr std::size_t kMaxPosterBytes = 8u << 20;
    const std::string path = pictureAddress->substr(std::string_view("file://").size());
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    if (file) {
        // One byte more than the limit is requested: a file of exactly 8,388,608 bytes passes,
        // while a larger one fills the extra byte and is refused below without being read in full.
        bytes.resize(kMaxPosterBytes + 1);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(file.gcount()));
    }
    auto texture = std::make_shared<eng::Texture2D>();
    if (bytes.empty() || bytes.size() > kMaxPosterBytes || !texture->loadImage(bytes)) {
        eng::Log::error("www no file");
        co_return;
    }
    if (PosterAdTexture)
        if (auto* picture = PosterAdTexture->get<ui::Picture>()) {
            picture->texture = std::move(texture);
            // Shown only once the texture is in place; onEnable hid the node, so a failed load
            // leaves no empty poster.
            PosterAdTexture->activate(true);
        }
}

void GameOverPosterPopup::ClosePopup() {
    if (PosterAdTexture)
        if (auto* picture = PosterAdTexture->get<ui::Picture>()) picture->texture.reset();
    Corvala::RefreshPromotionAd(Corvala::M_AD_GAME_OVER_F);
    UIScreenController::ClosePopup(&node());
}

void GameOverPosterPopup::onAdClicked() {
    eng::Log::info("OnAdClicked");
    Corvala::PromotionClicked(Corvala::M_AD_GAME_OVER_F, adID);
}

void GameOverPosterPopup::registerType() {
    eng::TypeRegistry::add<GameOverPosterPopup>("GameOverPosterPopup",
                                                {ENG_FIELD(GameOverPosterPopup, PosterAdTexture)});
    // The helper is registered along with the popup, so one call covers both types.
    GameOverOfflineHelper::registerType();
}

void GameOverOfflineHelper::start() {
    // One login button only: the Game Center one goes and the other takes the middle.
    if (!FacebookLoginButton || !GameCenterLoginButton) return;
    world().destroy(*GameCenterLoginButton);
    // Cleared because the node is being destroyed; the null also makes the guard above stop a
    // second run.
    GameCenterLoginButton = nullptr;
    const eng::Vec3 p = FacebookLoginButton->xform().localPosition();
    FacebookLoginButton->xform().setLocalPosition({0.0f, p.y, p.z});
}

// Switches whether the remaining login button takes taps; the fade below turns it on when it ends.
void GameOverOfflineHelper::HandleColliders(bool AddNow) {
    if (!FacebookLoginButton) return;
    if (auto* widget = FacebookLoginButton->get<ui::Widget>()) widget->collider = AddNow;
}

// Both sprites follow one ramp that starts at the first sprite's alpha, so the second takes that
// value over. From 1 to 0 in 0.5 seconds, a 0.1 second frame brings f to 0.2 and alpha to 0.8. A
// duration of zero or less finishes in one step.
eng::Routine GameOverOfflineHelper::AnimateAlpha(ui::Sprite* sprite1, ui::Sprite* sprite2, float duration,
                                                 float toAlpha) {
    const float from = sprite1 ? sprite1->alpha() : toAlpha;
    for (float f = 0.0f; f < 1.0f;) {
        f = duration > 0.0f ? std::clamp(f + eng::Time::delta() / duration, 0.0f, 1.0f) : 1.0f;
        for (ui::Sprite* s : {sprite1, sprite2})
            if (s) s->setAlpha(from + (toAlpha - from) * f);
        co_yield eng::NextFrame{};
    }
    // Sets the exact target after the last wait, free of rounding in the ramp.
    for (ui::Sprite* s : {sprite1, sprite2})
        if (s) s->setAlpha(toAlpha);
    HandleColliders(true);
}

void GameOverOfflineHelper::registerType() {
    eng::TypeRegistry::add<GameOverOfflineHelper>(
        "GameOverOfflineHelper",
        {ENG_FIELD(GameOverOfflineHelper, FacebookLoginButton),
         ENG_FIELD(GameOverOfflineHelper, GameCenterLoginButton),
         ENG_FIELD(GameOverOfflineHelper, FacebookIcon), ENG_FIELD(GameOverOfflineHelper, GameCenterIcon)});
}
