#pragma once
// What every remote-picture path shares: the GET of a picture address through the web client, with
// a bounded body; the decoding of its bytes (PNG or JPEG) under a pixel limit; the file names that
// addresses give in a cache folder; and whole-file reads and atomic writes of cached copies.
//
// Pictures come from servers the game does not control, so nothing here trusts them: bodies above
// kMaxBytes and pictures above kMaxPixels are refused, undecodable bytes give no texture, and names
// taken from addresses keep only file-name characters, so a cached file stays inside its folder.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture2D.h"
#include "online/transport/IRequest.h"

namespace RemotePicture {

constexpr std::size_t kMaxBytes = 8u << 20;
constexpr std::size_t kMaxPixels = 4096u * 4096u;
// Seconds a picture request may take before it counts as failed.
constexpr float kRequestTimeout = 30.0f;

// A GET of the address with the body bound; null (logged) for an address that is not http(s).
std::shared_ptr<Tovrik::HTTP::IRequest> CreateGet(const std::string& url);
// The successful response's body, or nullopt (a failed request, a non-2xx status, no body).
std::optional<std::string> Body(const Tovrik::HTTP::IRequest& request);
// A new texture from PNG or JPEG bytes; null, logged as a warning with `what`, when they are empty,
// too large, not a picture or damaged.
std::shared_ptr<eng::Texture2D> Decode(std::string_view bytes, const std::string& what);

// A file name made of the text: letters, digits, '.', '-' and '_' are kept, anything else becomes
// '_'; a name of dots alone (or none) becomes underscores; a long one is cut and made unique again by
// a hash of the whole. Names that are already plain stay as they are.
std::string SafeFileName(std::string_view text);

// The whole file when it exists, is a regular file and is at most kMaxBytes long.
std::optional<std::string> ReadFile(const std::string& file);
// Creates the folder when missing and replaces the file atomically; false (logged with
// `errorPrefix` + the error) on failure.
bool WriteFile(const std::string& file, std::string_view bytes, const std::string& errorPrefix);

}  // namespace RemotePicture
