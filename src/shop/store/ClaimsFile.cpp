/*
 * Keeps a JSON array as one file in the save folder, written and read through FileUtil with the
 * profile's secret text. Load turns a missing key, a missing file and unreadable content into an
 * empty array, and Save turns its failures into false, so callers handle no exceptions from the
 * file work.
 */
#include "shop/store/ClaimsFile.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "data/store/FileUtil.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "meta/profile/ProfileServices.h"

using Json = nlohmann::ordered_json;
using Tovrik::Common::FileUtil;

namespace ClaimsFile {
namespace {

constexpr int kRedundancy = 1;
constexpr int kSlots = 3;

std::filesystem::path PathOf(std::string_view fileName) {
    return ProfileServices::SaveFolder() / std::string(fileName);
}

}  // namespace

Json Load(std::string_view fileName, std::string_view label) {
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) return Json::array();
    std::string text;
    try {
        text = FileUtil::Load(PathOf(fileName).string(), *secret, std::nullopt, false);
    } catch (const Tovrik::Common::FileNotFoundError&) {
        // No file yet is the ordinary first run, so this case is caught ahead of the general
        // handler and logs nothing.
        return Json::array();
    } catch (const std::exception& e) {
        eng::Log::error(std::string(label) + ": the saved claims do not read: " + e.what());
        return Json::array();
    }
    // With exceptions switched off, broken JSON comes back as a discarded value, which is no array
    // and so meets the same check as a wrong root type.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_array()) {
        eng::Log::error(std::string(label) + ": the saved claims are no list");
        return Json::array();
    }
    return j;
}

bool Save(std::string_view fileName, std::string_view label, const Json& claims) {
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) {
        eng::Log::error(std::string(label) + ": the profile protection key is missing; nothing saved");
        return false;
    }
    try {
        const auto path = PathOf(fileName);
        std::error_code ec;
        // The error code keeps a failed folder creation from throwing; the write is still tried.
        std::filesystem::create_directories(path.parent_path(), ec);
        const std::string text = claims.dump();
        FileUtil::Save(path.string(), text, *secret, 0, static_cast<std::int32_t>(text.size()), kRedundancy,
                       kSlots);
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string(label) + ": the claims could not be saved: " + e.what());
        return false;
    }
}

}  // namespace ClaimsFile
