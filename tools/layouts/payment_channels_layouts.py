"""The layouts of the payment channels: the carrier confirmation, the preferred payment method, quick pay, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    HAND_MADE_POPUPS, HAND_MADE_SCREENS, account_frame, calls, caption, group, inactive, label, screen_root,
    sprite, text_input)


def china_telecom_confirm_popup():
    """A carrier purchase to confirm: the product, its price on the phone bill and the help line."""
    target = "ChinaTelecomSecondConfirmPopUp"
    root = screen_root(target, account_frame(target, (620, 420), "话费支付确认") + [
        sprite("Phone", "Tel_Fare", pos=(-230, 60), size=(80, 80), depth=3, sliced=False),
        label("NameLabel", "", pos=(40, 90), size=(440, 44), font_size=28, depth=3, align="Left"),
        label("CostLabel", "", pos=(40, 40), size=(440, 40), font_size=24, color="#FFE14DFF", depth=3, align="Left"),
        label("HelpLabel", "", pos=(0, -30), size=(540, 60), font_size=20, color="#B8C7E6FF", depth=3,
              overflow="ResizeHeight"),
        calls("CloseButton", "取消", (-130, -140), target, "ClickClose", size=(200, 64)),
        calls("PayButton", "支付", (130, -140), target, "BuyButtonClick", size=(200, 64), colour="button_green")],
        popup=True, panel_depth=46)
    root["components"][0] = {"type": target, "fields": {
        "NameLabel": {"ref": "NameLabel#UILabel"}, "CostLabel": {"ref": "CostLabel#UILabel"},
        "HelpLabel": {"ref": "HelpLabel#UILabel"}}}
    return root


def priority_payments_popup():
    """The preferred payment method: the methods side by side on one line, each a tile with its mark,
    name and the discount of the direct methods, and the Alipay quick-pay box under them."""
    target = "PriorityPayments"
    # The method rows stand on one line in a group drawn four times larger, so that the popup can place
    # them by small x values; each part of a row is drawn back at a quarter, at its natural size.
    scale = 4
    part = lambda node: dict(node, scale=[1.0 / scale, 1.0 / scale, 1])

    def at(x, y):
        return (x / scale, y / scale)

    def method_row(name, x, text, method, mark, discount=None):
        row = sprite(name, "button_blue", (x, 0), (96 // scale, 120 // scale), color="#3A4F7AFF", depth=3, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#" + target, "method": method}]}}])
        row["components"][0]["fields"]["collider"] = True
        row["children"] = [
            part(sprite(mark, "checkmark", at(0, 30), (36, 36), color="#35B04AFF", depth=5, sliced=False)),
            part(label("Label", text, pos=at(0, -10), size=(90, 30), font_size=17, depth=4))]
        if discount:
            row["children"].append(part(label(discount, "", pos=at(0, -40), size=(90, 24), font_size=16,
                                              color="#FFE14DFF", depth=4)))
        return row

    box = sprite("QuickPayBox", "check_box", (-220, -90), (36, 36), color="#DDE7EEFF", depth=4, extra=[
        {"type": "UIToggle", "fields": {"activeWidget": {"ref": "QuickPayBox/Check#UISprite"},
                                        "onChange": [{"target": "#" + target, "method": "OnCheckMarkChange"}]}}])
    box["components"][0]["fields"]["collider"] = True
    box["children"] = [sprite("Check", "checkmark", (0, 0), (30, 30), color="#35B04AFF", depth=5, sliced=False)]
    # The line stands a little left of the middle: the places the popup gives to one or two rows lie right
    # of the three rows' own.
    rows = group("Rows", (-70, 60), [
        method_row("CarrierRow", -10, "话费支付", "OnClickHuaFeiPayment", "CarrierMark"),
        method_row("AlipayRow", 17, "支付宝支付", "OnClickTaobaoPayment", "AlipayMark", "AlipayDiscount"),
        method_row("WeChatRow", 44, "微信支付", "OnClickWeiXinPayment", "WeChatMark", "WeChatDiscount")])
    rows["scale"] = [scale, scale, 1]
    root = screen_root(target, account_frame(target, (720, 480), "") + [
        rows, box,
        label("QuickPayLabel", "开通支付宝免密支付", pos=(20, -90), size=(420, 36), font_size=22, depth=4, align="Left"),
        calls("CancelButton", "关闭", (0, -185), target, "ClickCancel", size=(200, 60))],
        popup=True, panel_depth=46)
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": target, "fields": {
        "mainlable": ref("Title#UILabel"), "taobaoSprite": ref("Rows/AlipayRow/AlipayMark#UISprite"),
        "weixinSprite": ref("Rows/WeChatRow/WeChatMark#UISprite"),
        "huafeiSprite": ref("Rows/CarrierRow/CarrierMark#UISprite"), "checkboxToggle": ref("QuickPayBox#UIToggle"),
        "labelAlipayDiscount": ref("Rows/AlipayRow/AlipayDiscount#UILabel"),
        "labelWetChatDiscount": ref("Rows/WeChatRow/WeChatDiscount#UILabel")}}
    return root


def remove_pay_popup():
    """Cancels the quick-pay agreement: the question, then the notice that it is cancelled."""
    target = "RemovePayPopup"
    root = screen_root(target, account_frame(target, (620, 420), "") + [
        group("Content", (0, 0), [
            label("Desc1", "", pos=(0, 80), size=(540, 36), font_size=22, depth=3),
            label("Desc2", "", pos=(0, 36), size=(540, 36), font_size=22, depth=3),
            label("Desc", "", pos=(0, -20), size=(540, 40), font_size=24, color="#FFE14DFF", depth=3),
            calls("CancelButton", "取消", (-130, -140), target, "ClickCancel", size=(200, 64)),
            calls("OkButton", "确定", (130, -140), target, "ClickOk", size=(200, 64), colour="button_green")]),
        inactive(group("UnsignTip", (0, 0), [label("Label", "免密支付已解除", size=(540, 50), font_size=28,
                                                    depth=3)]))],
        popup=True, panel_depth=46)
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": target, "fields": {
        "mainTitle": ref("Title#UILabel"), "DescTitle1": ref("Content/Desc1#UILabel"),
        "DescTitle2": ref("Content/Desc2#UILabel"), "DescTitle": ref("Content/Desc#UILabel"),
        "content": ref("Content"), "unsignTip": ref("UnsignTip")}}
    return root


def alipay_register_screen():
    """The quick-pay registration: the account step, the verification step with its resend countdown,
    and the agreement text."""
    target = "AlipayRegisterScreen"

    def field(step, name, pos, limit):
        node = text_input(name, pos, "", limit)
        node["components"][0]["fields"]["width"] = 460
        node["components"][1]["fields"]["label"] = {"ref": "%s/%s/Text#UILabel" % (step, name)}
        return node

    account = group("SecondStep", (0, 0), [
        caption("LoginExplanation", "请输入支付宝账号（手机号或邮箱）", (0, 150), size=(460, 34), font_size=22),
        field("SecondStep", "AccountInput", (0, 95), 64),
        group("EnterTip", (0, 95), [label("Label", "账号为11位手机号或邮箱", size=(440, 40), font_size=20,
                                          color="#8899AAFF", depth=22)]),
        inactive(group("AccountWarning", (0, 52), [label("Label", "账号格式不正确", size=(460, 30), font_size=18,
                                                          color="#FF6B6BFF", depth=22)])),
        inactive(field("SecondStep", "PhoneInput", (0, 10), 11)),
        inactive(group("PhoneWarning", (0, -32), [label("Label", "请输入11位手机号", size=(460, 30), font_size=18,
                                                         color="#FF6B6BFF", depth=22)])),
        group("Buttons", (0, 0), [
            calls("CancelButton", "取消", (-130, -110), target, "OnCancelBtn", size=(200, 64)),
            calls("SubmitButton", "提交", (130, -110), target, "OnSumbitBtn", size=(200, 64), colour="button_green")]),
        calls("AgreementButton", "查看服务协议", (0, -200), target, "GotoAgreementContent", size=(240, 50))])
    code = inactive(group("ThirdStep", (0, 0), [
        caption("CodeExplanation", "验证码已发送到你的手机", (0, 150), size=(460, 34), font_size=22),
        field("ThirdStep", "CodeInput", (-70, 95), 8),
        calls("SendCodeButton", "", (180, 95), target, "OnSendCodBtn", size=(150, 60)),
        calls("BackButton", "返回", (-130, -110), target, "OnVerfiyViewCancelBtn", size=(200, 64)),
        calls("VerifyButton", "验证", (130, -110), target, "OnVerifyBtn", size=(200, 64), colour="button_green")]))
    agreement = inactive(group("AgreementContent", (0, 0), [
        label("Line%d" % i, t, pos=(0, 150 - 44 * i), size=(620, 40), font_size=20, depth=22, align="Left")
        for i, t in enumerate(["开通后，单笔60元以下的支付宝支付无需输入密码。", "免密支付由支付宝提供，游戏不保存你的账号密码。",
                            "你可以随时在优先支付方式中解除免密支付。"])]))
    root = screen_root("Alipay_Register_Screen", [
        sprite("Background", "white", size=(4000, 4000), color="#2C3E66FF", depth=0),
        sprite("Frame", "panel_bg", size=(720, 520), color="#1F2A44FF", depth=1),
        label("RegisterTitle", "支付宝免密支付", pos=(0, 215), size=(600, 50), font_size=34, depth=3),
        inactive(label("AgreementTitle", "服务协议", pos=(0, 215), size=(600, 50), font_size=34, depth=3)),
        inactive(group("FirstStep", (0, 0), [])),
        account, code, agreement,
        inactive(group("FailContainer", (0, -160), [label("Label", "操作失败，请重试", size=(460, 40), font_size=22,
                                                           color="#FF6B6BFF", depth=30)])),
        inactive(group("ReturnFooter", (0, 0), [
         calls("ReturnButton", "返回", (0, -200), target, "OnReturnBtn", size=(200, 60))]))], panel_depth=2)
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": target, "fields": {
        "register_title": ref("RegisterTitle#UILabel"), "agreement_title": ref("AgreementTitle#UILabel"),
        "first_step": ref("FirstStep"), "second_step": ref("SecondStep"),
        "ali_Login_Id_input": ref("SecondStep/AccountInput#UIInput"),
        "ali_Login_Id": ref("SecondStep/AccountInput/Text#UILabel"),
        "phoneNumber": ref("SecondStep/PhoneInput/Text#UILabel"),
        "code_Number": ref("ThirdStep/CodeInput/Text#UILabel"),
        "login_Id_Warning": ref("SecondStep/AccountWarning"), "enterTip": ref("SecondStep/EnterTip"),
        "phone_input": ref("SecondStep/PhoneInput#UIInput"), "phone_Warning": ref("SecondStep/PhoneWarning"),
        "BtnContainer": ref("SecondStep/Buttons"), "third_step": ref("ThirdStep"),
        "code_Input": ref("ThirdStep/CodeInput#UIInput"),
        "send_Verify_Code_Btn": ref("ThirdStep/SendCodeButton#UIButton"),
        "send_Verify_Code_lbl": ref("ThirdStep/SendCodeButton/Label#UILabel"),
        "send_Verify_Code_sprite": ref("ThirdStep/SendCodeButton#UISprite"),
        "failcontainer": ref("FailContainer"), "agreement_content": ref("AgreementContent"),
        "return_Footer": ref("ReturnFooter")}}
    return root


HAND_MADE_POPUPS["ChinaTelecomSecondConfirmPopUp"] = china_telecom_confirm_popup
HAND_MADE_POPUPS["PriorityPayments"] = priority_payments_popup
HAND_MADE_POPUPS["RemovePayPopup"] = remove_pay_popup
HAND_MADE_SCREENS["Alipay_Register_Screen"] = alipay_register_screen
