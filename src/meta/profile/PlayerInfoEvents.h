#pragma once
// Event ids and times, the activity popup of the first running activity, and the survey link lists.
#include <optional>
#include <string>
#include <vector>

class PlayerInfo;

class PlayerInfoEvents {
  public:
    explicit PlayerInfoEvents(PlayerInfo& p) : p_(p) {}

    static constexpr const char* Key_HolidayMission = "HolidayMission";
    void SetScoreChallangeDirty();
    bool IfNeedShownACPopup() const;
    void IfNeedShownACPopup(bool v);
    void FreeCharacterData(const std::string& v);  // saves on every write
    void ActivityMD5Keys(const std::string& v);    // saves at once on a change

    bool HasQuestionnaireFinished(const std::string& url);
    void FinishQuestionnaire(const std::string& url);
    bool HasQuestionnaireClick(const std::string& url);
    void ClickQuestionnaire(const std::string& url);
    // The stored texts are saved values: setting them marks the profile dirty (the lists stay as built).
    void QuestionnaireFinishUrl(const std::string& v);
    void QuestionnaireTipUrl(const std::string& v);

    std::string FreeCharacterDateTime;

  private:
    PlayerInfo& p_;
    std::optional<std::vector<std::string>> finish_;
    std::optional<std::vector<std::string>> tip_;
};
