#pragma once
// "ScoreChallangePopup": the running score challenge's title and dates and its grade ladder, from the
// lowest grade up to the first not yet claimed, each with its award and a claim button. The only place
// where a reached grade is claimed, one at a time and lowest first ("/game/updateActScoreAward").
#include <string>
#include <vector>

#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}  // namespace eng
namespace ui {
class Label;
}  // namespace ui

class ScoreChallangePopup : public UIPopUpScreen {
    ENG_MESSAGES(ScoreChallangePopup, M("ClickClose", &ScoreChallangePopup::ClickClose))
  public:
    static constexpr const char* NAME = "ScoreChallangePopup";
    // Grade to the analytics detail name ("ScoreChallange_UnKnow" for any other).
    static std::string GetLog(int grade);
    // False while a claim waits for its answer.
    static inline bool rechargeCanReceive = true;

    void Init() override;
    void Show() override;
    void Refresh();
    void InitList();
    void OnClickGet(int grade);
    static void OnGetCallback(bool ok, int grade);
    void ClickClose();
    // What the last build listed: the grades and their button states (0 tap, 1 not yet, 2 claimed), and
    // the item showing the next-grade marker (-1 none).
    const std::vector<int>& ListedGrades() const { return listed_; }
    const std::vector<int>& ListedStates() const { return states_; }
    int MarkedItem() const { return marked_; }
    static void registerType();

  private:
    ui::Label* TitleLabel = nullptr;
    ui::Label* SubTitleLabel = nullptr;
    eng::Node* GridTrans = nullptr;
    eng::Node* template_ = nullptr;
    std::vector<eng::Node*> AwardObjList;
    std::vector<int> listed_, states_;
    int marked_ = -1;
};
