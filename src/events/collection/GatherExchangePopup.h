#pragma once
// "GatherExchangePopup", the running gather-and-exchange activity: its title, dates and description, the
// gathered total as three digits, the seven prizes in exchange order with their buttons and exchanged
// marks, the outfit of the final prize as a model, and the QQ and WeChat shares with their marks while a
// share reward is due today.
//
// Ownership: the popup's layout; the prize rows are its children, the outfit model stands on the model
// view's stage, made once per showing.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "events/collection/GatherExchangeManager.h"
#include "framework/text/DateTime.h"
#include "ui/framework/UIScreen.h"

class UIModelStage;
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One prize row.
class GatherExchangeItem : public eng::Script {
    ENG_MESSAGES(GatherExchangeItem, M("OnExchange", &GatherExchangeItem::OnExchange))

  public:
    ui::Sprite* spriteIcon = nullptr;
    ui::Label* labelNum = nullptr;
    ui::Label* labelPrice = nullptr;
    eng::Node* buttonExchange = nullptr;
    ui::Sprite* spriteExchange = nullptr;
    ui::Sprite* spriteButtonBG = nullptr;
    ui::Sprite* spriteButtonIcon = nullptr;
    int _index = 0;

    int Index() const { return _index; }
    ::ExchangeState State() const { return exchangeState_; }
    void SetState(::ExchangeState s);
    void SetData(int index, ::ExchangeState s) {
        _index = index;
        SetState(s);
    }
    void OnExchange() { GatherExchangeManager::ExchangeItem(_index); }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    ::ExchangeState exchangeState_ = ::ExchangeState::OFF;
};

class GatherExchangePopup : public UIPopUpScreen {
    ENG_MESSAGES(GatherExchangePopup, M("QQShare", &GatherExchangePopup::QQShare),
                 M("WXShare", &GatherExchangePopup::WXShare))

  public:
    static constexpr const char* kScreenName = "GatherExchangePopup";

    void Init() override;
    void Show() override;
    void Hide() override;
    void Refresh();
    void UpdateCakeData();
    void QQShare() { Share(true); }
    void WXShare() { Share(false); }
    static std::string TimeToToString(Tovrik::DateTime date);

    ui::Label *TitleLabel = nullptr, *SubTitleLabel = nullptr, *labelDesc = nullptr;
    std::array<ui::Label*, 3> labelGatherNum{};
    std::array<GatherExchangeItem*, 7> exchangeItems{};
    eng::Node *qqShareReward = nullptr, *wxShareReward = nullptr;
    eng::Node* container5Model() const { return model_.get(); }
    static void registerTypes();

  private:
    void Share(bool qq);
    void CreateCC();
    eng::Node* modelGuide_ = nullptr;
    UIModelStage* modelStage_ = nullptr;
    eng::Ref<eng::Node> model_;
    eng::ScopedConnection update_;
};
