#pragma once
// The new-content badge of a footer button: it compares, every frame, the present state of each kind of
// news its button listens to with the state the player last saw, and shows an exclamation mark for one
// item of news or a number for several. A page consumes a kind when the player sees it; the seen states
// are one record shared by every badge, kept in the preference store under "breadcrumbs" as JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Script.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class Breadcrumb : public eng::Script {
  public:
    enum class BreadcrumbEvent { WordHunt = 0, WeeklyHunt = 1, MissionSet = 2, MyInfo = 3, Activity = 4 };
    static constexpr const char* BREADCRUMBS_KEY = "breadcrumbs";

    struct BreadcrumbSave {
        std::string lastDailyWord;
        std::int64_t weeklyHuntPeriodExpireDateTicks = 0;
        int lastMissionSet = -1;
        int lastActivityId = -1;
        // The saved form: the four members in this order.
        std::string ToJson() const;
        // An absent member keeps its default; a text that is not a JSON object gives the defaults.
        static BreadcrumbSave FromJson(const std::string& text);
    };

    ui::Sprite* _normalBackground = nullptr;
    ui::Sprite* _exclamationMark = nullptr;
    ui::Label* _number = nullptr;

    void EnableListeners(const std::vector<BreadcrumbEvent>& events);
    static void Consume(BreadcrumbEvent e);
    // The record of seen states, read from the preference store on first use.
    static BreadcrumbSave& save();
    // Forgets the record held in memory (the next use reads the store again).
    static void ForgetForTests();

    static bool CheckNewMissionSet();
    static bool CheckNewWeeklyHunt();
    static bool CheckNewWordhunt();
    static bool CheckNewActivity();
    // The news this badge counts now.
    int CheckListeners() const;
    void SetupUI(int breadcrumbNumber);

    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool _newMissionSet = false;
    bool _newWeeklyHunt = false;
    bool _newWordHunt = false;
    bool _newActivity = false;
};
