// Feeds arbitrary text to the Facebook session's three messages (state, dialog, graph) on a live
// session played by the native simulator, and to the reader of the graph friend list: a callback or a
// logged drop, never a crash; a friend list read keeps only text ids, each once.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/native/Simulator.h"
#include "online/social/SocialManager.h"
#include "online/social/facebook/FacebookSession.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

struct Stage {
    Stage() {
        eng::Log::setQuietInfo(true);
        native::Simulator& plugin = native::Simulator::forClass(FacebookSession::PLUGIN_CLASS);
        plugin.returns("setLoggingLevel", native::Null{}).returns("init", true).returns("getState", "OPENED");
        plugin.returns("graphRequest", true).returns("showDialog", true);
        session = FacebookSession::Create(std::nullopt, FacebookSession::FacebookDefaultAudience::FRIENDS,
                                          [](FacebookSession::State, const FacebookSession::Error&) {});
        check(session != nullptr);
        // Cookies the messages may name: one graph and one dialog callback.
        session->GraphRequest("me", {}, FacebookSession::HttpMethod::GET,
                              [](const auto&, const auto&, bool) {});
        session->ShowDialog("feed", {}, [](const auto&, const auto&) {});
    }
    eng::Engine engine;
    FacebookSession* session = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage stage;
    const std::string text(reinterpret_cast<const char*>(data), size);
    stage.session->OnFacebookSessionStateChanged(text);
    stage.session->OnFacebookSessionDialogComplete(text);
    stage.session->OnFacebookSessionGraphRequestComplete(text);

    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    const auto read = SocialManager::ReadGraphFriends(doc, {});
    if (!read) return 0;
    std::set<std::string> ids;
    for (const auto& p : read->profiles) {
        check(p != nullptr);
        check(ids.insert(p->id).second);
    }
    check(read->profiles.size() <= read->listed);
    return 0;
}
