#pragma once
// The red-envelope coupon client: a paying player may get a coupon from a coupon service of its own
// (not the game server): a physical prize, a cash coupon or an activation code for this or another game.
// RedEnvelopesManager asks for one envelope per purchase with a signed form POST ("/redGift/get", an MD5
// checksum over the fields and the salt of build/keys.json "redGiftSalt"), keeps the last envelope in
// class-wide fields and opens the envelope page. RedEnvelopesNet builds, sends and reads the request.
//
// The base address is the configuration's (content/build/redgift.json "baseUrl"): https, or plain http
// to 127.0.0.1 (the local stand-ins); anything else is refused. A request that gets no answer within
// RedEnvelopesNet::timeoutSeconds reports Unknown. Neither the checksum nor the envelope's code is written to
// the log.
//
// Class-wide state, one manager object (made from "Prefabs/UI/RedEnvelopesManager", which carries the
// page). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/net/WebTransfer.h"

namespace ui {
class Font;
}  // namespace ui

namespace RedEnvelopes {

enum class NetCode : int32_t {
    Success = 0,
    Unknown = 1,
    PlayerDayMax = 1001,
    GameDayMax = 1002,
    NotEnoughCDKey = 1003,
    ServerClose = 1006,
    NotThisGame = 1051,
};
// The code's name, or its number when it has none.
std::string NameOf(NetCode code);

using LoadCallback = std::function<void(NetCode, const std::string&)>;

class RedEnvelopesPage;

class RedEnvelopesNet {
  public:
    static constexpr std::string_view Get_RedGift = "/redGift/get";
    // How long a request may take before it reports Unknown (tests shorten it).
    static inline int timeoutSeconds = 15;
    std::string URL_ROOT;
    std::function<void(const MyJsonData::Json*)> OnComplete;
    std::function<void(NetCode, const std::string&)> OnError;

    // One request; the reply is handled in a later frame.
    eng::Routine doReauest(std::string uri, std::string userid, std::string channel, std::string gameType);
    // The form in its field order (the identifier drawn by the caller).
    static net::FormFields Form(int identifier, const std::string& userid, const std::string& channel,
                                const std::string& gameType);
    static std::string GetCheckSum(const std::string& data);
    static std::string GetMD5Hash(const std::string& text);
    static std::string GetPlatform() { return "andr"; }
    // The reply text of a finished transfer; calls OnComplete or OnError once.
    void HandleReply(const std::string& path, const std::string& error, const std::string& text);
    // Whether the address may be used: https, or http to 127.0.0.1.
    static bool AllowedBase(std::string_view url);

  private:
    std::unique_ptr<net::WebTransfer> transfer_;
};

class RedEnvelopesManager : public eng::Script {
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/RedEnvelopesManager";
    bool ShowLog = true;
    bool ShowErrLog = true;
    RedEnvelopesPage* Page = nullptr;
    // The template's font for the page's texts (may be unset).
    std::shared_ptr<const ui::Font> font;
    LoadCallback OnLoad;
    std::unique_ptr<RedEnvelopesNet> net;

    static inline std::string URL_ROOT;
    static inline bool isLoad = false;
    static inline bool isLoading = false;
    static inline std::string giftType, cdk, game, msg, downloadType, downloadInfo;
    static inline int32_t ifgame = 0;

    static bool IsThisGame() { return ifgame == 0; }
    static bool IsPhysical() { return giftType == "physical"; }
    static bool IsCash() { return giftType == "cash"; }
    static bool IsCDK() { return giftType == "cdk"; }
    static bool IsLoadSucess() { return isLoad; }
    static bool IsLoading() { return isLoading; }

    // The manager, made from its template on first use (none without a running engine or template).
    static RedEnvelopesManager* Instance();
    static void Load(int userid, const std::string& channel, const std::string& gameType, LoadCallback cb);
    static void Load(const std::string& userid, const std::string& channel, const std::string& gameType,
                     LoadCallback cb);
    static void Load(const std::string& url, int userid, const std::string& channel,
                     const std::string& gameType, LoadCallback cb);
    static void Reset() { isLoad = false; }
    static void Show();
    static void ShowTips(const std::string& msg);
    // The application's data folder, where screenshots go.
    static std::string GetPath();
    static std::string GetPngName();
    static std::string GetPngName(int year, int month, int day, int hour, int minute, int second);
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    // The base address of the configuration (empty when missing or refused).
    static std::string ConfiguredBase();
    static void ResetForTests();

    void Init();
    // Gives every label below the manager's object the template's font; nothing without one.
    void ReplaceFont();
    void LoadProcedure(const std::string& userid, const std::string& channel, const std::string& gameType,
                       LoadCallback cb);
    void OnComplete(const MyJsonData::Json* table);
    void OnError(NetCode code, const std::string& text);
    void awake() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    static inline eng::Ref<RedEnvelopesManager> instance_;
};

}  // namespace RedEnvelopes
