#pragma once
// A cache of pictures in "<persistent data>/ImageCache", one PNG file per address named after the
// address's last path part (the part after its last '/', the whole address without one), made safe
// as a file name; two addresses ending alike share a file. Read back into new textures.
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

class ImageCacheMgr {
  public:
    static std::string ImageCacheDirector();

    // None when there is no readable copy; a copy that does not decode is removed (so the caller's
    // next download replaces it) and logged as "Error getting image from local with exception : ...".
    // The texture is made width x height in RGBA32 without mipmaps and takes the picture's own size.
    static std::shared_ptr<eng::Texture2D> getImageFromLocal(const std::string& url, int width, int height);
    // Nothing without a texture; errors are logged as "Error saving image from local with exception : ...".
    static void saveImageToLocal(const eng::Texture2D* tex, const std::string& url);

    // The file of an address; empty for an empty address.
    static std::string GetFullSaveFilePath(const std::string& url);
};
