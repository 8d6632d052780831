#pragma once
// The popup in which the player binds the account to a phone number with an SMS code, or moves the
// account's data to a new number. The "get code" button counts down 60 seconds whatever the server
// answers; the confirm button binds a first number or, when one is bound, searches and exchanges it.
//
// The controller caches the popup, so a running countdown survives closing and reopening.
#include <cstdint>
#include <string>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "ui/framework/UIScreen.h"

class MoveDataPopup : public UIPopUpScreen {
    ENG_MESSAGES(MoveDataPopup, M("OnClickGetButton", &MoveDataPopup::OnClickGetButton),
                 M("OkClicked", &MoveDataPopup::OkClicked),
                 M("OnClickHelpButton", &MoveDataPopup::OnClickHelpButton),
                 M("OnCloseButton", &MoveDataPopup::OnCloseButton))
  public:
    static constexpr int64_t kCountdownSeconds = 60;

    ui::Label* mainTitle = nullptr;
    ui::Label* secondTitle = nullptr;
    // The inputs whose labels show the typed number and code.
    ui::TextField* inputTelphoneLable = nullptr;
    ui::TextField* inputConfirmCodeLable = nullptr;
    // The panels behind the two inputs: decoration, never changed here.
    ui::Sprite* cellPhoneSprite = nullptr;
    ui::Sprite* confirmSprite = nullptr;
    ui::Label* getButtonLable = nullptr;
    ui::Sprite* getButtonSprite = nullptr;
    eng::Node* getConfirmButton = nullptr;
    ui::Label* confirmCodeTile = nullptr;

    bool isOver = false;
    int64_t fixedTime = kCountdownSeconds;
    // The number the data is being moved to.
    static inline std::string newPhone_;

    void awake() override;
    void Show() override;
    void update() override;

    void OnClickGetButton();
    void OkClicked();
    void OnClickHelpButton();
    void OnCloseButton();
    // Eleven ASCII digits once the white space around them is trimmed.
    static bool CheckPhoneNum(const std::string& text);
    // The countdown's tick, once a second while it runs.
    void ShowGetButtonLable();
    void BindPhoneCallback(int code);
    // Applies a moved account's data from the exchange's reply, saves and uploads. A "data" the restore
    // refuses stops the move after the number is stored: nothing is saved or uploaded, the popup closes
    // and the exchange-failed banner shows.
    static void Restore(const MyJsonData::Json& reply);
    // The upload after a move has answered: the listener only takes itself off.
    static void OnSaveCallback(int code);
    // Deletes every file in the save folder (its subfolders stay). Nothing in the game calls it.
    static void DeleteLocalData();

    static void registerType();

  private:
    void ResetInputs();
    void ShowError(const std::string& textId);
    void SearchBindPhone(const std::string& phone, const std::string& code);
    void ExchangePhone(const std::string& phone);
    void StopCountdown();

    bool ticking_ = false;
    float nextTickAt_ = 0.0f;
    eng::ScopedConnection bindResult_;
    static inline eng::ScopedConnection saveResult_;
};
