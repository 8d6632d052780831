#pragma once
// The digests of the downloaded configurations (lucky-roll wheel, news notices, login award): the
// server's digest per kind, kept in the profile, so that a feature loads its stored copy while the
// digest is unchanged and downloads afresh otherwise.
//
// CheckHasUpdate posts "/game/readActMd5" through the signed client; for every kind the reply's "data"
// names, and only while somebody listens, the new digest is stored (and the profile saved) and
// OnReadMD5KeySuccess(kind, unchanged) is raised, unchanged being true when the digest stored before
// was not empty and equal. A failed, unreadable or refused reply changes and raises nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"

enum class ActivityMD5Type : int32_t {
    readDrawActMd5 = 0,
    readNewsMd5 = 1,
    readLoginAwardMd5 = 2,
    readRealPvpMd5 = 3,
};

class ActivityMD5Manager {
  public:
    static ActivityMD5Manager& Instance();
    static eng::Event<ActivityMD5Type, bool>& OnReadMD5KeySuccess();

    void CheckHasUpdate(ActivityMD5Type type);
    // Takes one reply of the digest request ("code" 0 and a "data" object); the signed client calls it.
    void OnCheckHasUpdateCallback(const MyJsonData::Json& reply);
    std::string GetMD5Key(ActivityMD5Type type) const;
    // Stores (or replaces) one digest and saves the table at once.
    void SetMD5Key(ActivityMD5Type type, const std::string& value);
    void LoadData();
    void SaveData();

    static std::string_view Name(ActivityMD5Type type);
    static std::optional<ActivityMD5Type> FromName(std::string_view name);

  private:
    ActivityMD5Manager() { LoadData(); }
    MyJsonData::Json m_activityMD5Kyes = MyJsonData::Json::object();
};
