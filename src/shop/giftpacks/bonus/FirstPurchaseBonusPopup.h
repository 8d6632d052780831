#pragma once
// "FirstPurchaseBonusPopup": advertises the first-purchase bonus with the bonus character in 3D and sends
// the player to the quick coin shop. The grant itself is FirstPurchaseBonusManager's routine, which
// pays the character once the first coin purchase is seen.
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Clip;
}
namespace ui {
class Label;
}
class UIModelStage;

class FirstPurchaseBonusPopup : public UIPopUpScreen {
    ENG_MESSAGES(FirstPurchaseBonusPopup,
                 M("OnGetNowButtonClick", &FirstPurchaseBonusPopup::OnGetNowButtonClick),
                 M("OnClosePopup", &FirstPurchaseBonusPopup::OnClosePopup))
  public:
    static constexpr std::string_view NAME = "FirstPurchaseBonusPopup";

    ui::Label *_title = nullptr, *_subTitle = nullptr, *_getNowButtonLabel = nullptr;
    // Where the character stands on the popup; without it the popup shows no character.
    eng::Node* _characterAnchor = nullptr;
    UIModelStage* modelStage = nullptr;
    eng::Vec3 rotation{0, 180, 0};
    float scale = 28.0f;
    // The character's two dances, played in turn while the popup shows.
    std::shared_ptr<const eng::Clip> _firstPurchaseBonusBreakDanceAnimation,
        _firstPurchaseBonusBreakDanceAnimation2;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnGetNowButtonClick();
    void OnClosePopup();
    // Places a model behind a 2D host once the frame has laid out (as the offers' 3D models are).
    void PlaceModel(eng::Node* modelHost, eng::Node* modelToPosition, eng::Vec3 offset, eng::Vec3 scale,
                    eng::Vec3 rotation);
    eng::Node* character() const { return character_.get(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Ref<eng::Node> character_;
};
