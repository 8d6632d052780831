#pragma once
// The dragon-boat activity: thirty mission steps worth 60 rice dumplings in all, and a share campaign
// of its own. This platform runs it dormant: the step table, the record and the share settings exist,
// but the activity never reports itself active, has no record to show, ignores progress and counts
// its share reward as taken. The mystery boxes, the front screen and the run states ask these fixed
// answers; the popup shows the profile's rice dumplings over 60. The share pictures come from the
// campaign's bundle when its popups come up. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"

enum class DragonBoatMissionType {
    none = 0,
    EarnCoin,
    CoinsWithMagnet,
    Powerups,
    NoPowerUpsWithoutScore,
    PickupKeys,
    JumpTrain,
    BumpTrain,
    Roll,
    RollRight,
    HoverBoard,
    Jump,
    SuperSneakers,
    DodgeBarriers,
    BumpBarrier,
    MysteryBoxes,
    Magnets,
    Jetpack,
    CoinsWithJetpack,
    DoubleMultiplier,
    PickUpPowerJumpers
};
enum class DragonBoatRawardType {
    none = 0,
    coins,
    keys,
    hoverboard,
    headstart2000,
    scorebooster,
    supermysterybox
};

struct DragonBoatActivityData {
    struct DragonBoatTemplate {
        int amountOfRiceDumplings = 0;
        DragonBoatRawardType rawardType = DragonBoatRawardType::none;
        int amountOfRawardType = 0;
        DragonBoatMissionType mission = DragonBoatMissionType::none;
        int missionCount = 0;
        bool singleRun = false;
        bool hadComplete = false;
        int completeCount = 0;
        bool hadGetAward = false;
        bool exactly = false;
        std::string firstDescription, secondDescription;
    };
    struct DragonBoatData {
        std::vector<DragonBoatTemplate> list;
        int gameId = 0;
        int currentMission = 1;
        bool allComplete = false, sharePopupShown = false, shareInfoShown = false, hadShared = false,
             gotShareRaward = false;
        // The record's text form, the profile's "dragonBoatActivityData": a JSON object keyed by the
        // field names (the steps' kinds as their numbers). None for a text that holds no record.
        std::string ToJson() const;
        static std::optional<DragonBoatData> FromJson(const std::string& text);
    };
    // The thirty steps, in order; never changed.
    static const std::vector<DragonBoatTemplate>& GetDragonBoatData();
};

class DragonBoatActivityManager {
  public:
    static constexpr int RICE_DUMPLING_INNEED = 60;
    static constexpr int RICE_DUMPLING_SHARE_RAWARD = 2;
    static DragonBoatActivityManager& Instance() {
        static DragonBoatActivityManager m;
        return m;
    }

    // The fixed answers of the dormant activity.
    bool dragonBoatActive() const { return false; }
    void dragonBoatActive(bool v) { active_ = v; }
    const DragonBoatActivityData::DragonBoatData* GetDragonBoatData() const { return nullptr; }
    bool DataAvailable() const { return false; }
    int GetDragonBoatDataIndex() const { return -1; }
    const std::vector<DragonBoatActivityData::DragonBoatTemplate>* GetShowList() const { return nullptr; }
    static bool IsDragonActivityComplete() { return true; }
    void SaveProgress() {}
    void PlayerDidThis(DragonBoatMissionType, int) {}
    void RemoveProgressForThis(DragonBoatMissionType) {}
    void CleanCompleteCountOfSingleRun() {}
    void OnClickGetAwardButton(int) {}
    static bool FindHadComplete(const DragonBoatActivityData::DragonBoatTemplate& t) { return t.hadComplete; }
    static std::string IndexShowToString(int index) { return std::to_string(index); }
    bool sharePopupShown() const { return true; }
    bool shareInfoShown() const { return true; }
    bool gotShareRaward() const { return true; }
    bool hadShared() const { return true; }
    void hadShared(bool) {}
    static bool IsDragonBoatShareEnabled() { return false; }
    void DragonBoatShareSuccess() {}
    // The error banner of a failed share.
    static void DragonBoatShareFail();

    // Sets up the record of an activity id (nothing for 0 or less): the profile's record when it is
    // that id's, else a fresh one (also for a stored text that holds no record).
    void InitDragonBoatData(int gameId);
    // A fresh record over a copy of the step table, so that progress never writes into the table; the
    // rice dumplings start from 0.
    void ResetDragonBoatActivityData(int gameId);
    const std::optional<DragonBoatActivityData::DragonBoatData>& Record() const { return record_; }
    void ResetForTests() { record_.reset(); }

    // The share settings ("dragonboatshare_…"), empty when absent, and the window in seconds.
    static std::string DragonBoatShareTexture();
    static std::string DragonBoatShareContent();
    static std::string DragonBoatShareTitle();
    static std::string DragonBoatShareTips();
    static int64_t StartTimesDragonBoatShare();
    static int64_t EndTimesDragonBoatShare();

    // The popup's progress: the slider value and its label for a count of rice dumplings.
    static float ProgressValue(int riceDumplings);
    static std::string ProgressText(int riceDumplings);

    // Starts the share pictures' download from "dragonboatshare_texture" (nothing when it is empty);
    // the popups that show the pictures start it when they come up.
    static void LoadSharePictures();

    eng::Event<> RefreshDragonBoatUI;
    eng::Event<> RefreshDragonBoatShareButton;
    std::shared_ptr<const eng::Texture2D> SharePopupPic, SharePopupPic2;
    bool hasDownloadPic = false;

  private:
    bool active_ = false;
    std::optional<DragonBoatActivityData::DragonBoatData> record_;
};
