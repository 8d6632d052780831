/*
 * Drives the red-envelope client by hand, through digit keys polled in update and through two
 * scene buttons. Both ways lead to RedEnvelopesManager: Show when an envelope is loaded, otherwise
 * Load. When a load was given a callback, its answer reaches OnLoad, which opens the page or shows
 * the error.
 */
#include "debug/tests/Demo.h"

#include <charconv>
#include <random>

#include "debug/tests/GCPluginTest.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "events/holiday/RedEnvelopesPage.h"

using RedEnvelopes::NetCode;
using RedEnvelopes::RedEnvelopesManager;

// The generator is seeded on the first call and then shared by all callers in the process. Both
// bounds can come up.
int Demo::RandomUserIdValue() {
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_int_distribution<int>(1000, 8999999)(rng);
}

void Demo::start() {
    // replaced rather than added: a second start never subscribes twice
    onShow_ = RedEnvelopes::RedEnvelopesPage::OnShow().subscribeScoped([this](bool s) { OnShow(s); });
    onSave_ =
        RedEnvelopes::RedEnvelopesPage::OnSave().subscribeScoped([this](const std::string& c) { OnSave(c); });
}

void Demo::update() {
    // This load passes no callback, so its end opens no page and reports no error here; key 4
    // shows the page afterwards.
    if (eng::Input::getKeyDown(eng::KeyCode::Alpha3) && !RedEnvelopesManager::IsLoading())
        RedEnvelopesManager::Load(RandomUserIdValue(), kChannel, kGameType, nullptr);
    if (eng::Input::getKeyDown(eng::KeyCode::Alpha4) && RedEnvelopesManager::IsLoadSucess())
        RedEnvelopesManager::Show();
    if (eng::Input::getKeyDown(eng::KeyCode::Alpha5)) {
        if (RedEnvelopesManager::IsLoadSucess())
            RedEnvelopesManager::Show();
        else
            RedEnvelopesManager::Load(RandomUserIdValue(), kChannel, kGameType,
                                      [self = eng::Ref<Demo>(this)](NetCode c, const std::string& m) {
                                          // The answer may come after the demo is destroyed; the
                                          // reference is then null and the answer is dropped.
                                          if (Demo* d = self.get()) d->OnLoad(c, m);
                                      });
    }
    if (eng::Input::getKeyDown(eng::KeyCode::Alpha8))
        if (RedEnvelopesManager* m = RedEnvelopesManager::Instance()) m->world().destroyNow(m->node());
}

void Demo::Open() {
    if (RedEnvelopesManager::IsLoadSucess()) {
        RedEnvelopesManager::Show();
        return;
    }
    if (user == nullptr) return;
    // Fills the field itself, so the id that gets sent is also the one on screen.
    if (user->value().empty()) RandomUserId();
    const std::string& text = user->value();
    int id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Parsing stops at the first character that is not part of the number: "12ab" reads 12 with
    // "ab" left over, which the end test refuses. Text without a leading number, or a number too
    // large for an int, sets the error code.
    if (ec != std::errc() || end != text.data() + text.size()) {
        eng::Log::error("Demo.Open: the user id is not a whole number: " + text);
        return;
    }
    // A channel or game field the scene did not bind is sent as an empty string.
    RedEnvelopesManager::Load(id, ch ? ch->value() : std::string(), game ? game->value() : std::string(),
                              [self = eng::Ref<Demo>(this)](NetCode c, const std::string& m) {
                                  if (Demo* d = self.get()) d->OnLoad(c, m);
                              });
}

void Demo::RandomUserId() {
    if (user) user->setValue(std::to_string(RandomUserIdValue()));
}

void Demo::OnLoad(NetCode code, const std::string& msg) {
    if (code == NetCode::Success) {
        RedEnvelopesManager::Show();
        return;
    }
    if (debug) debug->text = msg;
    eng::Log::info("RedEnvelopesManager load error, code:" + RedEnvelopes::NameOf(code) + ": msg:" + msg);
}

void Demo::OnShow(bool) {}

void Demo::OnSave(const std::string& cdk) {
    // the code is the player's coupon: it stays out of the log, as the client keeps it out
    eng::Log::info("Demo.OnSave: the envelope's code was saved");
    RedEnvelopesManager::ShowTips(cdk);
}

// The pointers mapped here are the same four that registerTypes lists as fields.
void Demo::remapReferences(const eng::CloneMap& map) {
    game = map.map(game);
    ch = map.map(ch);
    user = map.map(user);
    debug = map.map(debug);
}

void Demo::registerTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<Demo>(
        "Demo", {ENG_FIELD(Demo, game), ENG_FIELD(Demo, ch), ENG_FIELD(Demo, user), ENG_FIELD(Demo, debug)});
    TypeRegistry::add<GCPluginTest>("GCPluginTest");
    TypeRegistry::add<DebugOverlappingTrains>("DebugOverlappingTrains");
    TypeRegistry::add<DebugTimeControls>("DebugTimeControls");
    TypeRegistry::add<GCTest>("GCTest");
}
