#pragma once
// Asks the game server once per user-id event whether a billing activity runs ("/game/readBillingAct").
// A successful answer sets HasPayAct (read by the quick-buy popup) and may name the product of the
// six-keys offer, which is taken only when the catalogue holds it. The controller lives on the kept
// object "PayNetwordController" for the whole run. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/net/WebTransfer.h"

class PayNetwordController : public eng::Script {
  public:
    static constexpr std::string_view URL = "/game/readBillingAct";
    static constexpr int kMaxPolls = 20;

    // Makes the controller once and subscribes RequestPayActivity to the user-id event.
    static void Init();
    static PayNetwordController& Instance();

    bool HasPayAct() const { return _hasPayAct; }
    void HasPayAct(bool v) { _hasPayAct = v; }

    // User-id handler: leaves the event and starts the request.
    void RequestPayActivity();
    // Applies one reply text.
    void ApplyReply(std::string_view text) { ReadReply(text, _hasPayAct); }
    // Reads one reply: sets `hasPayAct` on a running activity and takes the six-keys product it names
    // when the catalogue holds it; anything else changes nothing (logged).
    static void ReadReply(std::string_view text, bool& hasPayAct);
    // The form as sent, in order (t, version, userid, operator, androidVersion, checksum, identifier).
    static net::FormFields SignedForm();

    void onDestroy() override;
    static void ResetForTests();

  private:
    static eng::Routine OnRequestCustomizationData(eng::Ref<PayNetwordController> self);

    bool _hasPayAct = false;
    eng::Connection userIdId_ = 0;
    static inline eng::Ref<PayNetwordController> _instance;
};
