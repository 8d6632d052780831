"""The rows of the item shop's video section: the prize-cycle video item and a free-stuff offer, for
tools/gen_screen_layouts.py (register(g) with g the generator module). The shop names them in its
fields _watchVideoPrefab, videoButtonPrefab and _rewardForVideoButtonPrefab."""

ROW_WIDTH = 680
VIDEO_ITEM_ROW = "Prefabs/UI/VideoPrizeItemRow"
FREE_STUFF_ROW = "Prefabs/UI/FreeStuffVideoRow"
VIDEO_BUTTON_ROW = "Prefabs/UI/VideoButtonRow"


def register(g):
    label, sprite = g.label, g.sprite

    def clickable_row(name, own, height):
        """The row's background: a click plays the video, a drag scrolls the list the row is in."""
        row = sprite(name, "panel_bg", (0, 0), (ROW_WIDTH, height), color="#1F2A44FF", depth=1, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClick"}]}},
            {"type": "UIDragScrollView"}])
        row["components"][0]["fields"]["collider"] = True
        return row

    def free_badge(x, depth):
        return [sprite("Badge", "button_green", (x, 0), (150, 60), color=g.BUTTON_COLOURS["button_green"],
                       depth=depth),
                g.with_text_id(label("Free", "免费", pos=(x, 0), size=(120, 40), font_size=24,
                                     depth=depth + 1), "UI_FREE")]

    def video_item_row():
        row = clickable_row("VideoPrizeItemRow", "#CoinEarnerVideoAds", 110)
        # One icon set-up per prize kind; the boxes lean a little, the coins and keys stand upright.
        def icon_setup(kind, rotation=0, height=80):
            return {"_prizeType": kind, "_iconPosition": [0, 0, 0], "_iconRotation": [0, 0, rotation],
                    "_iconHeight": height}
        row["components"].append({"type": "CoinEarnerVideoAds", "fields": {
            "_title": {"ref": "Title#UILabel"}, "_description": {"ref": "Description#UILabel"},
            "_prizeIcon": {"ref": "PrizeIconTemplate#UISprite"}, "_prizeContent": {"ref": "PrizeContent"},
            "_prizeIconDepth": 3, "_prizeIconSetups": [
                icon_setup("SuperMysteryBox", -8, 84), icon_setup("MysteryBox", -8), icon_setup("MiniMysteryBox", -8, 72),
                icon_setup("Keys"), icon_setup("Coins"), icon_setup("DailyVideoPrize")],
            "_animatedTVIconPrefab": "Prefabs/UI/AnimatedTVIcon", "_tvContainer": {"ref": "TVIcon#UIWidget"}}})
        template = sprite("PrizeIconTemplate", "icon_key_cloud", (0, 0), (80, 80), sliced=False, depth=3)
        template["active"] = False
        row["children"] = [
            sprite("IconBackground", "icon_background_normal", (-280, 0), (96, 96), sliced=False, depth=2),
            {"name": "PrizeContent", "pos": [-280, 0, 0], "children": []}, template,
            g.widget("TVIcon", (40, 40), pos=(-236, -34), depth=4),
            label("Title", "", pos=(-60, 22), size=(330, 36), font_size=26, color="#FFE14DFF", align="Left",
                  depth=3),
            label("Description", "", pos=(-60, -18), size=(330, 30), font_size=20, align="Left", depth=3)]
        row["children"] += free_badge(240, 3)
        return row

    def free_stuff_row():
        row = clickable_row("FreeStuffVideoRow", "#FreeStuffVideoRow", 110)
        row["components"].append({"type": "FreeStuffVideoRow", "fields": {
            "_firstFill": {"ref": "FirstFill#UISprite"}, "_firstFillHighlight": {"ref": "FirstFill/Highlight#UISprite"},
            "_secondFill": {"ref": "SecondFill#UISprite"},
            "_secondFillHighlight": {"ref": "SecondFill/Highlight#UISprite"},
            "_rewardIcon": {"ref": "RewardIcon#UISprite"},
            "_rewardIconBackground": {"ref": "RewardIconBackground#UISprite"},
            "_title": {"ref": "Title#UILabel"}, "_description": {"ref": "Description#UILabel"}}})
        # The row's pressed colours, first fill then second; the row gives them the offer's colours.
        for fill in ("FirstFill", "SecondFill"):
            row["components"].append({"type": "ButtonPressedColorChange",
                                      "fields": {"_widget": {"ref": fill + "#UISprite"}}})
        first = sprite("FirstFill", "white", (-80, 0), (500, 100), depth=2)
        first["children"] = [sprite("Highlight", "white", (0, 30), (500, 40), depth=3)]
        second = sprite("SecondFill", "white", (250, 0), (160, 100), depth=2)
        second["children"] = [sprite("Highlight", "white", (0, 30), (160, 40), depth=3)]
        row["children"] = [
            first, second,
            sprite("RewardIconBackground", "icon_background_normal", (-280, 0), (96, 96), sliced=False, depth=4),
            sprite("RewardIcon", "icon_coinPack_3", (-280, 0), (80, 80), sliced=False, depth=5),
            label("Title", "", pos=(-60, 22), size=(330, 36), font_size=26, align="Left", depth=5),
            label("Description", "", pos=(-60, -18), size=(330, 30), font_size=20, align="Left", depth=5)]
        row["children"] += free_badge(250, 6)
        return row

    def video_button_row():
        """The shop's own video button: today's first video pays 2 keys, every later one a mystery box."""
        row = clickable_row("VideoButtonRow", "#VideoButtonRow", 110)
        row["components"].append({"type": "VideoButtonRow", "fields": {
            "keyContainer": {"ref": "Keys"}, "boxContainer": {"ref": "Box"}}})

        def offer(name, icon, title, title_id, desc, desc_id):
            return {"name": name, "children": [
                sprite("IconBackground", "icon_background_normal", (-280, 0), (96, 96), sliced=False, depth=2),
                sprite("Icon", icon, (-280, 0), (80, 80), sliced=False, depth=3),
                g.with_text_id(label("Title", title, pos=(-60, 22), size=(330, 36), font_size=26,
                                     color="#FFE14DFF", align="Left", depth=3), title_id),
                g.with_text_id(label("Description", desc, pos=(-60, -18), size=(330, 30), font_size=20,
                                     align="Left", depth=3), desc_id)]}
        row["children"] = [
            offer("Keys", "icon_key_cloud", "今日首个视频", "SHOP_VIDEO_BUTTON_KEYS_TITLE", "2条钥匙",
                  "SHOP_VIDEO_BUTTON_KEYS_DESC"),
            offer("Box", "icon_MysteryBox_big", "看视频得宝箱", "SHOP_VIDEO_BUTTON_BOX_TITLE", "1个神秘宝箱",
                  "SHOP_VIDEO_BUTTON_BOX_DESC")]
        row["children"] += free_badge(240, 3)
        return row

    g.LAYOUT_MODULE_TEMPLATES.update({VIDEO_ITEM_ROW: video_item_row, FREE_STUFF_ROW: free_stuff_row,
                                      VIDEO_BUTTON_ROW: video_button_row})
