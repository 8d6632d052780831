/*
 * Fetches the raw bytes first and then decodes them into the caller's texture object, so an
 * existing texture is refilled in place.
 */
#include "online/transport/PNGTool.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

bool PNGTool::LoadFromBytes(std::shared_ptr<eng::Texture2D>& destination, const std::string& pngPath) {
    if (pngPath.empty()) return false;
    // Runs before the load, so the caller holds this 2x2 texture even when the resource is
    // missing.
    if (!destination) destination = std::make_shared<eng::Texture2D>(2, 2, eng::TextureFormat::RGBA32, false);
    const auto bytes = eng::Resources::loadBytes(pngPath);
    if (!bytes) {
        eng::Log::warning("PNGTool: no raw-bytes resource " + pngPath);
        return false;
    }
    return destination->loadImage(*bytes);
}
