"""The layouts of the news notice and the account popups, for tools/gen_screen_layouts.py."""

from layouts.kit import (
    HAND_MADE_POPUPS, account_frame, calls, caption, group, inactive, label, screen_root, sprite, text_input,
    texture)
from layouts.front_buttons_layouts import character_view


def notice_popup():
    """The news notice: a text notice beside the version's character, a picture notice, the action button
    with the notice's own text and the close button."""
    target = "NoticePopup"
    text_group = group("TextNotice", (0, 0), [
        character_view(),
        sprite("TitleBg", "white", pos=(110, 150), size=(420, 56), color="#F2C24FFF", depth=3),
        label("TitleText", "", pos=(110, 150), size=(400, 48), font_size=30, color="#1F2A44FF", depth=4),
        label("Details", "", pos=(110, 20), size=(420, 190), font_size=22, depth=4, align="Left",
              overflow="ShrinkContent")])
    picture_group = inactive(group("PictureNotice", (0, 0), [
        texture("Picture", "Textures/Halvex_logo", pos=(0, 30), size=(600, 300), depth=3),
        inactive(group("Loading", (0, 30), [
            sprite("Spinner", "icon_classyclock", size=(72, 72), depth=4, sliced=False),
            label("Text", "加载中…", pos=(0, -60), size=(300, 36), font_size=22, depth=4)]))]))
    shop_group = inactive(group("ShopNotice", (0, 0), []))
    sure = calls("SureButton", "好的", (110, -170), target, "OnClickSure", size=(240, 64), colour="button_green")
    sure["children"].append(sprite("Overlay", "icon_new", pos=(100, 26), size=(40, 40), depth=23, sliced=False))
    root = screen_root("NoticePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(700, 460), color="#2C3E66FF", depth=1),
        label("Header", "公告", pos=(-260, 200), size=(140, 40), font_size=26, color="#FFD54FFF", depth=3),
        text_group, picture_group, shop_group, sure,
        calls("CloseButton", "X", (320, 200), target, "OnClickClose", size=(56, 56))],
        popup=True, panel_depth=45)
    root["components"][0] = {"type": "NoticePopup", "fields": {
        "characterView": {"ref": "TextNotice/CharacterView#UITexture"},
        "textObject": {"ref": "TextNotice"}, "pictureObject": {"ref": "PictureNotice"},
        "shopObject": {"ref": "ShopNotice"}, "m_buttonLabel": {"ref": "SureButton/Label#UILabel"},
        "m_buttonOverlay": {"ref": "SureButton/Overlay"}, "m_titleLabel": {"ref": "TextNotice/TitleText#UILabel"},
        "m_detailsLabel": {"ref": "TextNotice/Details#UILabel"},
        "m_titleBgSprite": {"ref": "TextNotice/TitleBg#UISprite"},
        "m_picTexture": {"ref": "PictureNotice/Picture#UITexture"}, "m_waitObject": {"ref": "PictureNotice/Loading"},
        "m_characterAuthor": {"ref": "TextNotice/CharacterView"}}}
    return root


def unbound(node):
    """A button whose click its popup binds in code (no call in the layout)."""
    for component in node["components"]:
        if component["type"] == "UIButton":
            component["fields"]["onClick"] = []
    return node


def goto_login_tip_popup():
    """The account switch: which login replaces which, then switch (log in again) or stay."""
    target = "GotoLoginTipPopup"
    root = screen_root("GotoLoginTipPopup", account_frame("GotoLoginTipPopup", (620, 400), "切换账号") + [
        sprite("QQIcon", "icon_random_character", pos=(-110, 70), size=(72, 72), depth=3, sliced=False),
        sprite("Arrow", "white", pos=(0, 70), size=(80, 8), color="#FFD54FFF", depth=3),
        sprite("WeChatIcon", "attention_heart", pos=(110, 70), size=(72, 72), depth=3, sliced=False),
        label("Desc", "", pos=(0, -20), size=(540, 90), font_size=24, depth=3, overflow="ResizeHeight"),
        calls("CancelButton", "取消", (-130, -140), target, "OnCancelSwitchAccount", size=(200, 64)),
        calls("ConfirmButton", "切换", (130, -140), target, "OnConfirmSwitchAccount", size=(200, 64),
              colour="button_green")], popup=True, panel_depth=46)
    root["components"][0] = {"type": "GotoLoginTipPopup", "fields": {"desc": {"ref": "Desc#UILabel"}}}
    return root


def weixin_attention_popup():
    """Following the official WeChat account: its id, copy and open WeChat, and how to follow."""
    target = "WeiXinAttentionPopup"
    root = screen_root("WeiXinAttentionPopup", account_frame("WeiXinAttentionPopup", (620, 440), "关注公众号") + [
        sprite("Heart", "attention_heart", pos=(-200, 60), size=(110, 110), depth=3, sliced=False),
        label("Line1", "关注官方公众号，领取专属礼包", pos=(60, 100), size=(400, 36), font_size=22, depth=3,
              align="Left"),
        label("Line2", "公众号：guiyingjixing2015", pos=(60, 50), size=(400, 36), font_size=22,
              color="#FFD54FFF", depth=3, align="Left"),
        label("Line3", "复制后在微信中搜索即可关注", pos=(60, 0), size=(400, 36), font_size=20,
              color="#B8C7E6FF", depth=3, align="Left"),
        calls("HowToButton", "如何关注", (-130, -150), target, "OnClickHowToGetButton", size=(200, 64)),
        calls("CopyButton", "复制并打开微信", (130, -150), target, "OnClickCopyButton", size=(240, 64),
              colour="button_green"),
        calls("CloseButton", "X", (290, 200), target, "OnClickCloseButton", size=(48, 48))],
        popup=True, panel_depth=46)
    root["components"][0] = {"type": "WeiXinAttentionPopup", "fields": {"collider": {"ref": "CopyButton"}}}
    return root


def weixin_attention_how_to_popup():
    """How to follow the official account, step by step; closing goes back to the follow popup."""
    target = "WeiXinAttentionHowToGetPopup"
    steps = ["1. 点击“复制并打开微信”", "2. 在微信顶部搜索框中粘贴", "3. 选择公众号并点击关注"]
    root = screen_root(target, account_frame(target, (600, 400), "如何关注") + [
        label("Step%d" % i, t, pos=(0, 80 - 55 * i), size=(520, 40), font_size=22, depth=3, align="Left")
        for i, t in enumerate(steps)] + [
        calls("CloseButton", "知道了", (0, -140), target, "OnClickCloseButton", size=(200, 64),
              colour="button_green")], popup=True, panel_depth=47)
    root["components"][0] = {"type": target}
    return root


def real_name_auth_popup():
    """Real-name authentication: name and identity number, handed to the platform."""
    target = "RealNameAuthPopup"
    root = screen_root(target, account_frame(target, (620, 440), "实名认证") + [
        sprite("Badge", "icon_badge", pos=(-250, 120), size=(48, 48), depth=4, sliced=False),
        label("Hint", "根据国家规定，游戏需要实名认证", pos=(0, 110), size=(540, 36), font_size=20,
              color="#B8C7E6FF", depth=3),
        caption("NameCaption", "姓名", (-230, 50), size=(100, 36), font_size=22, depth=3),
        text_input("NameInput", (60, 50), "请输入真实姓名", 16),
        caption("IdCaption", "身份证号", (-230, -30), size=(100, 36), font_size=22, depth=3),
        text_input("IdCodeInput", (60, -30), "请输入身份证号", 18),
        unbound(calls("CloseButton", "取消", (-130, -150), target, "", size=(200, 64))),
        unbound(calls("ConfirmButton", "认证", (130, -150), target, "", size=(200, 64), colour="button_green"))],
        popup=True, panel_depth=46)
    # The two buttons are bound by the popup itself when it wakes.
    root["components"][0] = {"type": target, "fields": {
        "m_nameInput": {"ref": "NameInput#UIInput"}, "m_idCodeInput": {"ref": "IdCodeInput#UIInput"},
        "m_confirmBtn": {"ref": "ConfirmButton#UIButton"}, "m_closeBtn": {"ref": "CloseButton#UIButton"}}}
    return root


def unify_tip_popup():
    """The explanation before the first visit to the unified account centre."""
    target = "UnifyTipPopup"
    lines = ["在用户中心绑定手机号，", "换手机时也能找回你的进度。", "再次点击即可进入用户中心。"]
    root = screen_root(target, account_frame(target, (620, 400), "用户中心") + [
        sprite("Phone", "Tel_Fare", pos=(-220, 30), size=(96, 96), depth=3, sliced=False)] + [
        label("Line%d" % i, t, pos=(60, 80 - 45 * i), size=(420, 36), font_size=22, depth=3, align="Left")
        for i, t in enumerate(lines)] + [
        calls("OkButton", "前往", (0, -140), target, "OnClickOK", size=(220, 64), colour="button_green")],
        popup=True, panel_depth=46)
    root["components"][0] = {"type": target}
    return root


def resume_backup_popup():
    """The local data changed: the message of its kind, then the app quits so the next start loads it."""
    target = "ResumeBackupPopup"
    root = screen_root(target, account_frame(target, (620, 420), "数据已更新") + [
        sprite("Icon", "icon_record", pos=(0, 108), size=(56, 56), depth=3, sliced=False),
        label("MainTitle", "", pos=(0, 46), size=(540, 44), font_size=26, depth=3),
        label("SubTitle", "", pos=(0, -3), size=(540, 70), font_size=20, color="#B8C7E6FF", depth=3,
              overflow="ResizeHeight"),
        label("BottomLabel", "点击确定后游戏将关闭，请重新打开", pos=(0, -80), size=(540, 32), font_size=18,
              color="#FFD54FFF", depth=3),
        calls("CloseButton", "X", (280, 180), target, "CloseButton", size=(48, 48)),
        calls("OkButton", "确定", (-130, -150), target, "OkClickButton", size=(220, 64), colour="button_green"),
        calls("ShopButton", "商店", (130, -150), target, "OnClickToShop", size=(220, 64))],
        popup=True, panel_depth=48)
    root["components"][0] = {"type": target, "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}, "subTitle": {"ref": "SubTitle#UILabel"},
        "bottomLable": {"ref": "BottomLabel#UILabel"}, "bottomButton": {"ref": "ShopButton"},
        "m_okButton": {"ref": "OkButton"}}}
    return root


def resume_data_popup():
    """The cloud data kept for a phone number: restore it, or not."""
    target = "ResumeDataPopup"
    root = screen_root(target, account_frame(target, (620, 400), "恢复云端数据") + [
        sprite("Icon", "icon_record", pos=(-240, 40), size=(64, 64), depth=3, sliced=False),
        label("Desc1", "", pos=(40, 60), size=(480, 60), font_size=22, depth=3, overflow="ResizeHeight"),
        label("Desc2", "", pos=(40, -10), size=(480, 60), font_size=20, color="#B8C7E6FF", depth=3,
              overflow="ResizeHeight"),
        calls("CancelButton", "取消", (-130, -140), target, "CancleClickButton", size=(200, 64)),
        calls("OkButton", "恢复", (130, -140), target, "OkClickButton", size=(200, 64), colour="button_green")],
        popup=True, panel_depth=47)
    root["components"][0] = {"type": target, "fields": {
        "descTitle1": {"ref": "Desc1#UILabel"}, "descTitle2": {"ref": "Desc2#UILabel"}}}
    return root


def replace_data_popup():
    """Information page of a phone-number exchange; both buttons close it."""
    target = "ReplaceDataPopup"
    lines = ["该手机号已绑定其他游戏数据。", "更换后，原手机号将无法找回本机进度。"]
    root = screen_root(target, account_frame(target, (620, 380), "更换手机号") + [
        sprite("Phone", "Tel_Fare", pos=(-230, 30), size=(80, 80), depth=3, sliced=False)] + [
        label("Line%d" % i, t, pos=(50, 60 - 50 * i), size=(440, 40), font_size=20, depth=3, align="Left")
        for i, t in enumerate(lines)] + [
        calls("CancelButton", "取消", (-130, -130), target, "CancleClickButton", size=(200, 64)),
        calls("OkButton", "知道了", (130, -130), target, "OkClickButton", size=(200, 64), colour="button_green")],
        popup=True, panel_depth=47)
    root["components"][0] = {"type": target}
    return root


HAND_MADE_POPUPS.update({"NoticePopup": notice_popup, "GotoLoginTipPopup": goto_login_tip_popup,
                         "WeiXinAttentionPopup": weixin_attention_popup,
                         "WeiXinAttentionHowToGetPopup": weixin_attention_how_to_popup,
                         "RealNameAuthPopup": real_name_auth_popup, "UnifyTipPopup": unify_tip_popup,
                         "ResumeBackupPopup": resume_backup_popup, "ResumeDataPopup": resume_data_popup,
                         "ReplaceDataPopup": replace_data_popup})
