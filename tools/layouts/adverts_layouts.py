"""The layouts of the advert popups: the home image ad, the app-download offer, more games, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    HAND_MADE_POPUPS, account_frame, button, calls_button, game_button, inactive, label, screen_root, sprite,
    texture, with_text_id)


def ad_home_popup():
    """The home image ad: the picture on a panel that zooms; a tap on the picture reports the click."""
    own = "#ADHomePopup"
    picture = texture("Picture", "Textures/Ads/HomeAdPicture", size=(360, 540), depth=3)
    picture["components"].append({"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnAdClicked"}]}})
    picture["components"][0]["fields"]["collider"] = True
    panel = {"name": "AdPanel", "pos": [0, 0, 0], "components": [], "children": [
        sprite("Frame", "panel_bg", size=(392, 600), color="#2C3E66FF", depth=1), picture,
        calls_button("CloseButton", "关闭", (0, -320), own, "HideHomeAd", size=(200, 60), depth=4)]}
    root = screen_root("ADHomePopup", [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0), panel],
                       popup=True, panel_depth=44)
    with_text_id(panel["children"][2]["children"][0], "AD_HOME_POPUP_CLOSE")
    root["components"][0] = {"type": "ADHomePopup", "fields": {
        "adPanel": {"ref": "AdPanel"}, "adTexture": {"ref": "AdPanel/Picture#UITexture"}}}
    return root


def app_download_popup():
    """The app-download offer: its poster, the gift line, the download button and the progress line."""
    own = "#AppDLAdPopup"
    root = screen_root("AppDLAdPopup", account_frame("AppDLAdPopup", (620, 520), "下载应用领金币") + [
        texture("Picture", "Textures/Ads/AppDownloadPoster", pos=(0, 50), size=(512, 320), depth=3),
        sprite("Overlay", "white", pos=(0, -176), size=(300, 76), color="#00000040", depth=3),
        with_text_id(label("Gift", "下载即送5000金币", pos=(0, -120), size=(520, 40), font_size=26,
                           color="#FFE14DFF", depth=4), "APP_DOWNLOAD_POPUP_GIFT"),
        inactive(label("Progress", "", pos=(0, -176), size=(520, 40), font_size=26, depth=4)),
        calls_button("DownloadButton", "立即下载", (0, -176), own, "OnClickDownLoad", size=(280, 64),
                     colour="button_green", depth=5),
        button("CloseButton", "X", (280, 230), ("ClosePopup", ""), size=(56, 56))],
        popup=True, panel_depth=44)
    root["components"][0] = {"type": "AppDLAdPopup", "fields": {
        "button": {"ref": "DownloadButton"}, "texture": {"ref": "Picture#UITexture"},
        "progressText": {"ref": "Progress#UILabel"}, "buttonShowGift": {"ref": "Gift"}, "overlay": {"ref": "Overlay"}}}
    return root


def oppo_more_game_popup():
    """More games: the configured game's picture (a tap opens its store page) and a waiting line."""
    own = "#OppoMoreGamePopup"
    picture = texture("Picture", "Textures/Ads/MoreGamesPoster", pos=(0, 10), size=(560, 315), depth=3)
    picture["components"].append({"type": "UIButton", "fields": {
        "onClick": [{"target": own, "method": "OnClickBtnImage"}]}})
    picture["components"][0]["fields"]["collider"] = True
    root = screen_root("OppoMoreGamePopup", account_frame("OppoMoreGamePopup", (620, 480), "更多好玩的游戏") + [
        picture,
        inactive(with_text_id(label("Waiting", "图片加载中…", pos=(0, 10), size=(520, 40), font_size=24, depth=4),
                              "OPPO_MORE_GAME_LOADING")),
        button("CloseButton", "关闭", (0, -195), ("ClosePopup", ""), size=(200, 56))],
        popup=True, panel_depth=44)
    root["components"][0] = {"type": "OppoMoreGamePopup", "fields": {
        "_imgGame": {"ref": "Picture#UITexture"}, "_imgWaiting": {"ref": "Waiting"}}}
    return root


HAND_MADE_POPUPS.update({"ADHomePopup": ad_home_popup, "AppDLAdPopup": app_download_popup,
                         "OppoMoreGamePopup": oppo_more_game_popup})


def purchase_success_popup():
    """The thanks after a money purchase: title, body, the customer-service line and its call button."""
    own = "PurchaseSuccessPopup"
    root = screen_root(own, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 380), color="#2C3E66FF", depth=1),
        sprite("Tick", "checkmark", (0, 110), (80, 80), depth=2, sliced=False),
        with_text_id(label("MainTitle", "购买成功", pos=(0, 40), size=(560, 50), font_size=34, depth=3),
                     "PURCHASE_SUCCESSS_POPUP"),
        with_text_id(label("MainContent", "感谢您的支持！物品已发放到您的账户。", pos=(0, -20), size=(560, 60),
                           font_size=24, depth=3), "PURCHASE_SUCCESSS_SECOND_POPUP"),
        label("BottomLabel", "客服电话", pos=(0, -70), size=(560, 36), font_size=22, depth=3, color="#FFD966FF"),
        game_button("CallButton", "拨打", (-140, -140), own, "CallTelephoneNumber", size=(200, 60)),
        game_button("OkButton", "确定", (140, -140), own, "GoToPurchaseSuccess", size=(200, 60),
                    sprite_name="button_green")],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": own, "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}, "mainContentLable": {"ref": "MainContent#UILabel"},
        "buttomLable": {"ref": "BottomLabel#UILabel"}}}
    return root


HAND_MADE_POPUPS["PurchaseSuccessPopup"] = purchase_success_popup
