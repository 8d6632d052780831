#pragma once
// "Alipay_Register_Screen": the player signs the Alipay quick-payment agreement through the SDK. Step 2
// takes the account (a mobile number, or an e-mail address and a mobile number), the SDK starts the
// signing, step 3 takes the verification code with a 30-second resend countdown, and the SDK confirms.
// Whatever the outcome the screen goes back to the screen that sent the player (QuickPayManager) and
// finishes the interrupted purchase: with quick pay after a verification, with ordinary Alipay on a
// cancel. Accounts and phone numbers are sent only as 11 ASCII digits (an e-mail account as typed).
// Every SDK handler is removed on its own answer and when the screen is hidden or destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "ui/framework/UIScreen.h"

class AlipayRegisterScreen : public UIScreen {
    ENG_MESSAGES(AlipayRegisterScreen, M("OnStartBtn", &AlipayRegisterScreen::OnStartBtn),
                 M("OnSumbitBtn", &AlipayRegisterScreen::OnSumbitBtn),
                 M("OnCancelBtn", &AlipayRegisterScreen::OnCancelBtn),
                 M("OnLoginIdFinished", &AlipayRegisterScreen::OnLoginIdFinished),
                 M("OnPhoneFinished", &AlipayRegisterScreen::OnPhoneFinished),
                 M("OnSendCodBtn", &AlipayRegisterScreen::OnSendCodBtn),
                 M("OnVerifyBtn", &AlipayRegisterScreen::OnVerifyBtn),
                 M("OnVerfiyViewCancelBtn", &AlipayRegisterScreen::OnVerfiyViewCancelBtn),
                 M("OnVerifyCodeFinish", &AlipayRegisterScreen::OnVerifyCodeFinish),
                 M("OnVerifyCodeChange", &AlipayRegisterScreen::OnVerifyCodeChange),
                 M("GotoAgreementContent", &AlipayRegisterScreen::GotoAgreementContent),
                 M("OnReturnBtn", &AlipayRegisterScreen::OnReturnBtn),
                 M("ShowTermination", &AlipayRegisterScreen::ShowTermination),
                 M("hideFailContainer", &AlipayRegisterScreen::hideFailContainer))
  public:
    static constexpr const char* NAME = "Alipay_Register_Screen";
    static constexpr int64_t kCountdownSeconds = 30;

    ui::Label* register_title = nullptr;
    ui::Label* agreement_title = nullptr;
    eng::Node* first_step = nullptr;
    eng::Node* second_step = nullptr;
    ui::TextField* ali_Login_Id_input = nullptr;
    ui::Label* ali_Login_Id = nullptr;
    eng::Node* login_Id_Warning = nullptr;
    eng::Node* enterTip = nullptr;
    ui::TextField* phone_input = nullptr;
    ui::Label* phoneNumber = nullptr;
    eng::Node* phone_Warning = nullptr;
    eng::Node* BtnContainer = nullptr;
    eng::Node* third_step = nullptr;
    ui::TextField* code_Input = nullptr;
    ui::Label* code_Number = nullptr;
    ui::Button* send_Verify_Code_Btn = nullptr;
    ui::Label* send_Verify_Code_lbl = nullptr;
    ui::Sprite* send_Verify_Code_sprite = nullptr;
    eng::Node* failcontainer = nullptr;
    eng::Node* agreement_content = nullptr;
    eng::Node* return_Footer = nullptr;

    bool isOver = true;
    int64_t fixedTime = kCountdownSeconds;
    eng::Node* currentContent = nullptr;
    std::string aliId;
    std::string phoneN;
    bool gotoVerifyView = true;

    void awake() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void onDestroy() override;

    void OnStartBtn();
    void OnLoginIdValueChange();
    void OnLoginIdFinished();
    void OnPhoneFinished();
    void OnPhoneValueChange();
    void OnSumbitBtn();
    void GotoSubmitInfos();
    void GetLoginInfoSuccess(const std::string& reply);
    void GetLoginInfFailed(const std::string& reply);
    void ShowVerifyView();
    void ShowTermination();
    void stopTermiantion();
    void OnSendCodBtn();
    void OnVerifyBtn();
    void OnVerifyCodeFinish();
    // Typing in the code input asks for nothing.
    void OnVerifyCodeChange() {}
    void VerifySuccess(const std::string& reply);
    void VerifyFailed(const std::string& reply);
    void OnVerfiyViewCancelBtn();
    void OnCancelBtn();
    void GotoAgreementContent();
    void OnReturnBtn();
    void hideFailContainer();

    static bool checkEmail(std::string_view text);
    // Exactly 11 ASCII digits: what the SDK takes as a mobile number.
    static bool checkPhone(std::string_view text);

    static void registerType();

  private:
    std::string Account() const;
    std::string Phone() const;
    bool PhoneInputShown() const;
    void StartCountdown();
    void RemoveSignHandlers();
    void RemoveVerifyHandlers();
    // Back to the screen that sent the player with the popups that waited for it, then the interrupted
    // purchase.
    // `bound`: the agreement was just signed; the player is a quick-pay customer from the return on.
    void Leave(int32_t payType, bool bound);

    eng::Connection signOk_ = 0, signFailed_ = 0, verifyOk_ = 0, verifyFailed_ = 0;
    // The popups that waited behind the one the page closed, queued again when the player leaves.
    std::vector<std::string> waitingForReturn_;
};
