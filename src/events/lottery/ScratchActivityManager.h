#pragma once
// The scratch-card activity: its real prizes and their weights (from the activity record), the share
// picture, the contact data of a real-prize claim, the card's saved flags (reset when a new activity
// starts) and the weighted award generator. The popup that shows and scratches the card is
// ScratchPopup.h.
//
// Ownership: one manager for the process; the generator's candidate lists live as long. Main thread.
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/render/Texture2D.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

// One real prize of the activity.
struct ScratchActivity {
    int id = 0;
    int remainingAmount = 0;
    int totalAmount = 0;
    std::string goodsName;
    float goodsProb = 0.0f;
};

enum class ScratchGenerateAwardType {
    None = 0,
    Coins2W = 1,
    CharacterTheme0 = 2,
    CharacterTheme1 = 3,
    HoverboardAbility0 = 4,
    HoverboardAbility1 = 5,
    TheFirstRealAward = 6,
    TheSecondRealAward = 7,
};
std::string_view ScratchAwardTypeName(ScratchGenerateAwardType type);
// The type of a stored name; none for a name that is not exactly one of the types.
std::optional<ScratchGenerateAwardType> ScratchAwardTypeFromName(std::string_view name);

struct ScratchGenerateAward {
    ScratchGenerateAwardType type = ScratchGenerateAwardType::None;
    Characters::CharacterType characterType{};
    Rovurirediz::BoardType boardType{};
    int themeIndex = 0;
};

// The preference keys of the card.
namespace ScratchPrefs {
inline constexpr const char* kAwardType = "Scratchnoawardtype";
inline constexpr const char* kAwardName = "ScratchnoawardName";
inline constexpr const char* kAwardIndex = "ScratchnoawardIndex";
inline constexpr const char* kAwardId = "ScratchnoawardId";
inline constexpr const char* kHasScratch = "hasScratch";
inline constexpr const char* kTestInt = "testInt";
inline constexpr const char* kActivityId = "ScratchActivityId";
// The drawn card's own id; its paid prize is recorded by it in the profile.
inline constexpr const char* kDrawId = "ScratchDrawId";
}  // namespace ScratchPrefs

class ScratchActivityManager {
  public:
    static constexpr const char* SCRATCH_SHARE_CONTENT = "scratch_share_content";
    static constexpr const char* SCRATCH_SHARE_PICTURE = "scratch_share_texture";
    static constexpr int kSortId = 9;

    static ScratchActivityManager& Instance();
    static void ResetForTests();

    std::string phoneNumForSubmit, nameForSubmit, addressForSubmit;
    std::shared_ptr<const eng::Texture2D> SharePopupPic;
    std::vector<std::function<void()>> onCloseRuleButton;
    bool isGetScratchAwardSever = false;
    std::vector<ScratchActivity> listScratchObject;

    // Loads the activity's record; a new activity game id resets the card.
    void LoadData(const MyJsonData::Json& jsonData);
    // Raised after an activity download; callbacks may remove themselves while it runs.
    void DoGetDataAction();
    int AddGetDataCallBack(std::function<void()> cb);
    void RemoveGetDataCallBack(int handle);
    bool HasGetDataCallBack() const { return !getData_.empty(); }

    bool IsScratchActivityActive() const;
    static std::string scratchTexture();
    static std::string scratchShareContent();
    std::vector<ScratchActivity>& ListScratchObject() { return listScratchObject; }

  private:
    bool HasActivityData() const;
    static int LastId();
    static void LastId(int v);
    std::vector<std::pair<int, std::function<void()>>> getData_;
    int nextHandle_ = 1;
};

class ScratchAwardGenerator {
  public:
    struct ScratchAwardEntry {
        ScratchGenerateAwardType type;
        float weight;
    };
    static constexpr std::array<std::array<float, 8>, 4> WEIGHTS{
        {{0.01f, 0.02f, 0.1f, 0.1f, 0.75f, 0.8f, 0, 0},
         {0.2f, 0.1f, 0, 0, 0.4f, 0.3f, 0, 0},
         {0.2f, 0.1f, 0.4f, 0.3f, 0, 0, 0, 0},
         {0.3f, 0.7f, 0, 0, 0, 0, 0, 0}}};

    static ScratchGenerateAward GenerateAward(float firstRealAwardWeight, float secondRealAwardWeight);
    // The weights of the last roll, entry by entry (the column order of WEIGHTS).
    static const std::array<ScratchAwardEntry, 8>& Entries() { return entries(); }
    static std::mt19937& Random();
    static void ResetForTests();

    static std::vector<Characters::CharacterType>& listNotUnlockedCharacters();
    static std::vector<Characters::CharacterType>& listUnlockedCharacters();
    static std::vector<Rovurirediz::BoardType>& listNotUnlockedRovurirediz();
    static std::vector<Rovurirediz::BoardType>& listUnlockedRovurirediz();
    static bool CheckIfAllTheThemesUnlocked(Characters::CharacterType c);
    // The outfit (1 and up) or board theme (0 and up) of an award: one the player lacks when there is.
    static int PickCharacterTheme(Characters::CharacterType c);
    static int PickBoardTheme(Rovurirediz::BoardType b);
    static bool CheckIfAllTheAbilitiesUnlocked(Rovurirediz::BoardType b);

  private:
    static std::array<ScratchAwardEntry, 8>& entries();
    static void UpdateWeight(float first, float second);
    static void UpdateCharacters();
    static void UpdateRovurirediz();
    static ScratchGenerateAward MakeRoll();
};
