#pragma once
// Fluent setters and send shortcuts on requests, and typed reads of responses (JSON, pictures).
// Each setter returns the request it was given, so calls chain.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/JsonValue.h"
#include "engine/render/Texture2D.h"
#include "online/transport/IRequest.h"
#include "online/transport/WebClient.h"

namespace Tovrik::HTTP {

using RequestPtr = std::shared_ptr<IRequest>;

namespace RequestExtensions {
// No bytes: nothing (an earlier body and Content-Type stay).
RequestPtr WithContent(RequestPtr r, const std::optional<std::string>& bytes,
                       const std::string& contentType = "");
// The text encoded by the named encoding: "" or "utf-8" (and any other name) as it stands, "us-ascii"
// with '?' for every character outside ASCII, "iso-8859-1" with '?' for every one it cannot hold.
RequestPtr WithContent(RequestPtr r, std::string_view text, const std::string& contentType,
                       std::string_view encoding);
RequestPtr WithJsonContent(RequestPtr r, const NORVAK::Components::Json::JsonValue& data);
RequestPtr WithHeaders(RequestPtr r, const std::vector<std::pair<std::string, std::string>>* headers);
RequestPtr WithHeader(RequestPtr r, const std::string& key, const std::string& value);
RequestPtr WithTimeout(RequestPtr r, float seconds);
RequestPtr WithMinBackOffTime(RequestPtr r, float seconds);
RequestPtr WithMaxBackOffTime(RequestPtr r, float seconds);
RequestPtr WithIgnoreContentMD5(RequestPtr r, bool ignore);
RequestPtr WithSimulatedRequestLatency(RequestPtr r, float seconds);
RequestPtr WithSimulatedRequestResults(RequestPtr r, std::vector<SimulatedRequestResult> results);
// Sets "Tovrik-Auth" on https addresses only; on others it logs and sends nothing.
RequestPtr WithTovrikAuth(RequestPtr r, const std::string& authentication);
RequestPtr Send(RequestPtr r, bool enableCache = false, bool useCacheOnError = false);
eng::RoutineId SendAsync(RequestPtr r, RequestCompleteHandler onComplete = {}, bool enableCache = false,
                         bool useCacheOnError = false);
inline RequestPtr ThenMakeTheRequest(RequestPtr r, bool enableCache = false, bool useCacheOnError = false) {
    return Send(std::move(r), enableCache, useCacheOnError);
}
inline eng::RoutineId ThenMakeTheRequestAsync(RequestPtr r, RequestCompleteHandler onComplete = {},
                                              bool enableCache = false, bool useCacheOnError = false) {
    return SendAsync(std::move(r), std::move(onComplete), enableCache, useCacheOnError);
}
void LogError(const std::string& msg);
}  // namespace RequestExtensions

namespace ResponseExtensions {
bool IsJSON(const IResponse& response);
// The body parsed as JSON; nullopt without a body or when it does not parse.
std::optional<NORVAK::Components::Json::JsonValue> AsJSON(const IResponse& response);
// AsJSON as a dictionary; an empty one when that is none or not a dictionary.
NORVAK::Components::Json::JsonDict AsJSONObject(const IResponse& response);
bool IsTexture(const IResponse& response);
// A texture holding the decoded PNG or JPEG body; null for no body or undecodable data.
std::shared_ptr<eng::Texture2D> AsTexture(const IResponse& response);
}  // namespace ResponseExtensions

}  // namespace Tovrik::HTTP
