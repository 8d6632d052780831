#include "ui/ingame/GameOverPosterPopup.h"

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Keeps the characters a file name may hold: letters, digits, '_', '-' and single dots not at the start.
std::string FileNamePart(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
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
    // The platform SDK facade has no promotion for the slot in this build.
    adID.clear();
    pictureAddress.reset();
}

void GameOverPosterPopup::ClosePopup() {
    UIScreenController::ClosePopup(&node());
}

void GameOverPosterPopup::onAdClicked() {
    eng::Log::info("OnAdClicked");
}

void GameOverPosterPopup::registerType() {
    eng::TypeRegistry::add<GameOverPosterPopup>("GameOverPosterPopup",
                                                {ENG_FIELD(GameOverPosterPopup, PosterAdTexture)});
    GameOverOfflineHelper::registerType();
}

void GameOverOfflineHelper::start() {
    // One login button only: the Game Center one goes and the other takes the middle.
    if (!FacebookLoginButton || !GameCenterLoginButton) return;
    world().destroy(*GameCenterLoginButton);
    GameCenterLoginButton = nullptr;
    const eng::Vec3 p = FacebookLoginButton->xform().localPosition();
    FacebookLoginButton->xform().setLocalPosition({0.0f, p.y, p.z});
}

void GameOverOfflineHelper::registerType() {
    eng::TypeRegistry::add<GameOverOfflineHelper>("GameOverOfflineHelper",
                                                  {ENG_FIELD(GameOverOfflineHelper, FacebookLoginButton),
                                                   ENG_FIELD(GameOverOfflineHelper, GameCenterLoginButton)});
}
