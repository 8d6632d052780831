#pragma once
// The two-line amount banner: "you got" over what was got, the amount and one icon (key, coin or the
// activity's). A finished survey, a red packet, a watched video and the activity shares announce
// their rewards with it. An empty line leaves its label as the banner last showed it (the layout's
// default texts at first), so a caller that passes no lines shows the layout's "you got keys".
#include <string>

#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideIn.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class UISlideInFinishSurveyHelper : public UISlideIn {
  public:
    using AwardFinshType = UIScreenController::AwardFinshType;

    ui::Sprite* _iconKey = nullptr;
    ui::Sprite* _iconCoin = nullptr;
    ui::Sprite* _iconActivity = nullptr;
    ui::Label* title1 = nullptr;
    ui::Label* title2 = nullptr;
    ui::Label* amount = nullptr;

    // The lines and the amount with the key icon alone.
    void SetupAmountSlideIn(const std::string& line1, const std::string& line2, int num);
    // The lines and the amount with the icon of the finish type; None keeps the icons the banner
    // showed last.
    void SetupAwardfinishSlideIn(AwardFinshType awardFinshType, const std::string& line1,
                                 const std::string& line2, int num);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetLines(const std::string& line1, const std::string& line2, int num);
    void ShowIcons(bool key, bool coin, bool activity);
};
