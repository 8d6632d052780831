"""The league's hub, its news popup and the final prize's contact form and confirmation, for
tools/gen_screen_layouts.py (register(g) with g the generator module)."""


def register(g):
    label, sprite, calls_button, screen_root, anchored, race_sprite, widget = (
        g.label, g.sprite, g.calls_button, g.screen_root, g.anchored, g.race_sprite, g.widget)

    hidden = g.inactive

    def ref(path):
        return {"ref": path}

    ui = "Match#LeagueMatchUI"

    def vip_badge(node, path, is_player=False):
        """Makes the sprite node at `path` the super VIP badge: it shows whether the player it is set
        for is a super VIP, and a tap opens the membership's popup."""
        node["components"][0]["fields"]["collider"] = True
        node["components"] += [
            {"type": "UIButton", "fields": {"onClick": [{"target": path + "#SuperVIPBtn", "method": "Click"}]}},
            {"type": "SuperVIPBtn", "fields": {"vipSprite": ref(path + "#UISprite"), "_isPlayer": is_player}}]
        return node

    def vip_row(row, path):
        """A ranking row whose crown is the super VIP badge."""
        for child in row["children"]:
            if child["name"] == "Vip":
                vip_badge(child, path + "/Vip")
        return row

    def reward_item(path, name, pos, icon, score, claim=None):
        """One prize: its icon and amount, the points it needs, the claimed mark and the claim button."""
        p = path + "/" + name
        children = [sprite("Back", "panel_bg", (0, 0), (128, 120), color="#1F2A44E0", depth=12),
                    sprite("Icon", icon, (0, 18), (52, 52), depth=13, sliced=False),
                    label("Name", "", pos=(0, 60), size=(120, 22), font_size=16, depth=14),
                    label("Num", "", pos=(30, -8), size=(70, 24), font_size=18, depth=14, color="#FFE14DFF"),
                    label("Score", score, pos=(0, -40), size=(120, 26), font_size=18, depth=14),
                    hidden(sprite("Got", "checkmark", (36, 36), (32, 32), depth=15, sliced=False))]
        fields = {"icon": ref(p + "/Icon#UISprite"), "txtName": ref(p + "/Name#UILabel"),
                  "txtNum": ref(p + "/Num#UILabel"), "txtScore": ref(p + "/Score#UILabel"),
                  "objGot": ref(p + "/Got")}
        if claim is not None:
            children.append(hidden(calls_button("GetButton", "领取", (0, -40), ui, claim, size=(100, 36),
                                                colour="button_green", depth=15)))
            fields["objGetBtn"] = ref(p + "/GetButton")
        return {"name": name, "pos": [pos[0], pos[1], 0], "children": children,
                "components": [{"type": "LeagueMatchRewardItem", "fields": fields}]}

    def prize_item(path, name, pos):
        """A previewed prize: the whole prize ("Got") shows or hides, and the final's places move it."""
        p = path + "/" + name
        got = hidden({"name": "Got", "pos": [0, 15.4, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (76, 96), color="#1F2A44E0", depth=12),
            sprite("Icon", "icon_key", (0, 10), (48, 48), depth=13, sliced=False),
            label("Num", "", pos=(0, -32), size=(120, 24), font_size=18, depth=14, color="#FFE14DFF")]})
        return {"name": name, "pos": [pos[0], pos[1], 0], "children": [got],
                "components": [{"type": "LeagueMatchRewardItem", "fields": {
                    "icon": ref(p + "/Got/Icon#UISprite"), "txtNum": ref(p + "/Got/Num#UILabel"),
                    "objGot": ref(p + "/Got")}}]}

    def panel(i, title, extra):
        p = "Match/Panel%d" % i
        begin = calls_button("Begin", "", (0, -160), ui, "OnBeginBtnMatch_%d" % (i + 1), size=(260, 60),
                             colour="button_green", depth=14)
        begin["children"][0]["components"][0]["fields"]["text"] = "立即比赛"
        disabled = hidden(sprite("Disabled", "button_blue", (0, -160), (260, 60), color="#767676FF", depth=14))
        disabled["children"] = [label("Label", "立即比赛", size=(240, 56), font_size=24, depth=15)]
        node = {"name": "Panel%d" % i, "pos": [0, -130, 0], "children": [
            sprite("Frame", "panel_bg", (0, 0), (900, 400), color="#1F2A44E0", depth=10),
            label("Title", title, pos=(-300, 165), size=(240, 44), font_size=32, depth=12, color="#FFE14DFF"),
            label("Day", "", pos=(-60, 170), size=(200, 32), font_size=24, depth=12),
            label("Time", "", pos=(200, 165), size=(300, 52), font_size=22, depth=12),
            hidden(label("Time2", "", pos=(160, 165), size=(360, 60), font_size=22, depth=12)),
            label("State", "", pos=(-360, 115), size=(140, 30), font_size=22, depth=12, color="#53B0EBFF"),
            label("Battlefield", "", pos=(80, 110), size=(700, 56), font_size=22, depth=12, align="Left",
                  overflow="ResizeHeight"),
            label("ScoreCaption", "我的成绩", pos=(-330, 60), size=(160, 30), font_size=22, depth=12),
            label("Score", "0", pos=(-200, 60), size=(120, 30), font_size=26, depth=12, color="#FFE14DFF"),
            begin, disabled] + extra}
        node["components"] = [{"type": "LeagueMatchInfo", "fields": {
            "dayTxt": ref(p + "/Day#UILabel"), "timeTxt": ref(p + "/Time#UILabel"),
            "timeTxt2": ref(p + "/Time2#UILabel"), "objMatch": ref(p), "battlefieldTxt": ref(p + "/Battlefield#UILabel"),
            "scoreData": ref(p + "/Score#UILabel"), "btnSelect": ref(p + "/Begin"),
            "btnCanntSelect": ref(p + "/Disabled"), "getReward": ref(p + "/Begin/Label#UILabel"),
            "matchState": ref(p + "/State#UILabel"), "txtCanntSelect": ref(p + "/Disabled/Label#UILabel")}}]
        return node

    def prize_list(name, title):
        """A stage's prize list: one row per place range, each with its prizes; the first row and its
        first prize are the templates of the rest."""
        p = name + "/Rows/Row0"
        prize = {"name": "Prize0", "children": [
            sprite("Icon", "icon_key", (0, 0), (40, 40), depth=63, sliced=False),
            label("Num", "x1", pos=(34, -10), size=(70, 22), font_size=16, depth=64, color="#FFE14DFF")]}
        row = {"name": "Row0", "children": [
            label("Title", "第1名", pos=(-180, 0), size=(140, 30), font_size=20, depth=63, align="Left"),
            {"name": "Prizes", "pos": [-40, 0, 0], "components": [{"type": "UITable", "fields": {
                "columns": 6, "padding": [4, 0]}}], "children": [prize]}],
            "components": [{"type": "LeagueMatchRewardData", "fields": {
                "txtName": ref(p + "/Title#UILabel"), "oReward": [ref(p + "/Prizes/Prize0")],
                "tReward": ref(p + "/Prizes#UITable")}}]}
        node = hidden({"name": name, "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=60),
            sprite("Frame", "panel_bg", size=(520, 420), color="#1F2A44FF", depth=61),
            label("Caption", title, pos=(0, 170), size=(400, 40), font_size=28, depth=63),
            {"name": "Rows", "pos": [0, 110, 0], "children": [row]},
            calls_button("Close", "X", (230, 180), name + "#LeagueMatchReward", "OnClose", size=(48, 48), depth=66)]})
        node["components"] = [{"type": "LeagueMatchReward", "fields": {
            "tranReward": ref(name + "/Rows"), "rewardDatas": [ref(p + "#LeagueMatchRewardData")], "vHeight": 35}}]
        return node

    def hub():
        icons = ["icon_coin", "icon_key", "icon_key", "icon_coin", "icon_key"]
        tiers = [reward_item("Match/Panel0/Tiers", "Tier%d" % k, (-280 + 140 * k, 0), icons[k], "",
                             "GetAwardMatch_1_%d" % k) for k in range(5)]
        pre = [{"name": "Tiers", "pos": [0, -40, 0], "children": tiers},
               label("Free", "", pos=(270, -160), size=(200, 30), font_size=22, depth=12, color="#35B04AFF"),
               hidden({"name": "Cost", "pos": [270, -160, 0], "children": [
                   sprite("Icon", "icon_coin", (-30, 0), (30, 30), depth=13, sliced=False),
                   label("Num", "", pos=(20, 0), size=(80, 30), font_size=22, depth=13)]})]
        second = [{"name": "Prizes", "pos": [0, -40, 0], "children": [
                      prize_item("Match/Panel1/Prizes", "Prize%d" % j, (-60 + 120 * j, -20))
                      for j in range(2)]},
                  hidden(label("NoReward", "当前排名暂无奖励", pos=(0, -40), size=(400, 30), font_size=22, depth=12)),
                  calls_button("RankButton", "排行榜", (330, 60), ui, "OpenRankMatch_2", size=(150, 48), depth=14),
                  calls_button("PrizeButton", "奖励", (330, 0), "#LeagueMatchMainUI", "OnClickRule_2", size=(150, 48),
                               depth=14)]
        preview = [{"name": "Row%d" % j, "pos": [-200, 40 - 40 * j, 0], "children": [
            label("Place", "第%d名" % (j + 1), pos=(-80, 0), size=(100, 30), font_size=22, depth=13),
            label("Name", "", pos=(60, 0), size=(160, 30), font_size=22, depth=13),
            label("Num", "", pos=(180, 0), size=(80, 30), font_size=22, depth=13, color="#FFE14DFF")],
            "components": [{"type": "LeagueMatchAwardRow", "fields": {
                "labelName": ref("Match/Panel2/Show/Row%d/Name#UILabel" % j),
                "labelNum": ref("Match/Panel2/Show/Row%d/Num#UILabel" % j)}}]} for j in range(3)]
        final = [calls_button("PrizeButton", "奖励", (330, 60), "#LeagueMatchMainUI", "OnClickRule_3",
                              size=(150, 48), depth=14),
                 {"name": "Show", "pos": [0, -20, 0], "children": [
                      label("StateText", "", pos=(230, 0), size=(360, 30), font_size=22, depth=13,
                            color="#35B04AFF")] + preview},
                 hidden({"name": "Award", "pos": [0, -40, 0], "children": [
                     prize_item("Match/Panel2/Award", "Prize%d" % j, (0, -20)) for j in range(3)]})]
        match = {"name": "Match", "children": [panel(0, "预选赛", pre), hidden(panel(1, "晋级赛", second)),
                                                hidden(panel(2, "决赛", final))]}
        match["components"] = [{"type": "LeagueMatchUI", "fields": {
            "infoMatchs": [ref("Match/Panel%d#LeagueMatchInfo" % i) for i in range(3)],
            "rewardItemMatch_1": [ref("Match/Panel0/Tiers/Tier%d#LeagueMatchRewardItem" % k) for k in range(5)],
            "freetimeMatch_1": ref("Match/Panel0/Free#UILabel"), "costIconMatch_1": ref("Match/Panel0/Cost/Icon#UISprite"),
            "costTxtMatch_1": ref("Match/Panel0/Cost/Num#UILabel"), "costObjMatch_1": ref("Match/Panel0/Cost"),
            "rewardItemMatch_2": [ref("Match/Panel1/Prizes/Prize%d#LeagueMatchRewardItem" % j) for j in range(2)],
            "objnoReward": ref("Match/Panel1/NoReward"),
            "rewardItemMatch_3": [ref("Match/Panel2/Award/Prize%d#LeagueMatchRewardItem" % j) for j in range(3)],
            "showShow": ref("Match/Panel2/Show"), "showAward": ref("Match/Panel2/Award"),
            "stateText": ref("Match/Panel2/Show/StateText#UILabel"),
            "rewardItemMatch_3_Preview": [ref("Match/Panel2/Show/Row%d#LeagueMatchAwardRow" % j) for j in range(3)]}}]
        stages = {"name": "StageBar", "pos": [0, 130, 0], "children": [
            calls_button("Stage%d" % (i + 1), t, (-300 + 300 * i, 0), ui, "ClickMatchBtn_%d" % (i + 1),
                         size=(240, 50), depth=14) for i, t in enumerate(("预选赛", "晋级赛", "决赛"))]}

        def tab(name, text, method, x, selected):
            node = calls_button(name, text, (x, 0), "#LeagueMatchMainUI", method, size=(200, 50), depth=14)
            mark = sprite("Selected", "white", (0, -29), (180, 6), color="#FFE14DFF", depth=15)
            mark["active"] = selected
            node["children"].append(mark)
            return node
        own_fame = "HallOfFame#HLeagueMatchHallOfFame"

        def fame_row(path):
            """One row of the hall of fame's list: rank or the not-ranked word, picture, name with the
            super VIP badge, and the character's and board's portraits (HHallOfFameItem)."""
            # the name from the picture's right and its badge right after it: the row's table lays
            # them out again at every fill (its origin is the name's top-left)
            name = {"name": "NameRow", "pos": [-220, 17, 0], "components": [{"type": "UITable", "fields": {
                "columns": 0, "padding": [2, 0]}}], "children": [
                label("Name", "", size=(260, 34), font_size=22, depth=52, align="Left", overflow="ResizeFreely"),
                hidden(vip_badge(g.psprite("Vip", "cjhy_003", (0, 0), (22, 18), depth=53), path + "/NameRow/Vip"))]}
            row = hidden(sprite(path.split("/")[-1], "white", (0, 0), (800, 60), color="#EAEAEAFF", depth=50))
            row["children"] = [
                label("Rank", "", pos=(-350, 0), size=(70, 40), font_size=26, depth=52),
                label("NoRank", "", pos=(-350, 0), size=(90, 34), font_size=18, depth=52),
                g.psprite("Avatar", "slick", (-270, 0), (46, 46), depth=52),
                hidden(g.texture("Picture", "", pos=(-270, 0), size=(46, 46), depth=52)),
                name,
                # shown once their portraits come
                hidden(g.texture("Character", "", pos=(300, 0), size=(40, 40), depth=52)),
                hidden(g.texture("Board", "", pos=(345, 0), size=(24, 40), depth=52))]
            row["components"].append({"type": "HHallOfFameItem", "fields": {
                "_txtName": ref(path + "/NameRow/Name#UILabel"), "_imgRemotePhoto": ref(path + "/Picture#UITexture"),
                "_imgLocalPhoto": ref(path + "/Avatar#UISprite"), "_btnVip": ref(path + "/NameRow/Vip#SuperVIPBtn"),
                "_imgCharacter": ref(path + "/Character#UITexture"), "_imgHoverboard": ref(path + "/Board#UITexture"),
                "_imgBG": ref(path + "#UISprite"), "_txtRank": ref(path + "/Rank#UILabel"),
                "_txtNoRank": ref(path + "/NoRank#UILabel"), "_conName": ref(path + "/NameRow#UITable")}})
            return row
        clip = (0, -120, 820, 200)

        def header(i, pos, icon, size):
            p = "HallOfFame/Desk/Place%d" % i
            # the name plate (badge and name in a row, which its table lays out and the place keeps
            # centred) rests under the podium badge and rises over the model's head
            plate = {"name": "Header", "pos": [0, -size[1] // 2 - 18, 0], "children": [
                {"name": "NameRow", "pos": [0, 15, 0], "components": [{"type": "UITable", "fields": {
                    "columns": 0, "padding": [2, 0]}}], "children": [
                    hidden(vip_badge(g.psprite("Vip", "cjhy_003", (0, 0), (22, 18), depth=14), p + "/Header/NameRow/Vip")),
                    hidden(label("Name", "", size=(200, 30), font_size=22, depth=13, overflow="ResizeFreely"))]}]}
            return {"name": "Place%d" % i, "pos": [pos[0], pos[1], 0], "children": [
                race_sprite("Icon", icon, (0, 0), size, depth=12),
                plate,
                hidden(label("Shadow", "虚位以待", pos=(0, -size[1] // 2 - 18), size=(200, 30), font_size=20,
                             depth=13, color="#B8C7E6FF")),
                # where the place's model stands: its feet low on the podium badge, the badge behind it
                widget("Stand", (120, 160), pos=(0, -size[1] // 2 + 8), depth=12)],
                "components": [{"type": "HHallOfFameHeader", "fields": {
                    "_txtPlayerName": ref(p + "/Header/NameRow/Name#UILabel"), "_conShadow": ref(p + "/Shadow"),
                    "_btnVip": ref(p + "/Header/NameRow/Vip#SuperVIPBtn"), "_trsHeader": ref(p + "/Header"),
                    "_conName": ref(p + "/Header/NameRow#UITable"),
                    "_trsPlayer3D": ref(p + "/Stand")}}]}
        fame = hidden({"name": "HallOfFame", "pos": [0, -90, 0], "children": [
            sprite("Frame", "panel_bg", (0, 0), (900, 480), color="#1F2A44E0", depth=10),
            label("Title", "名人堂", pos=(0, 212), size=(400, 44), font_size=34, depth=12, color="#FFE14DFF"),
            # the podium a little low, so the winner's plate over his head stays clear of the title
            hidden({"name": "Desk", "pos": [0, 56, 0], "children": [
                header(0, (0, 30), "PVP_dwxtb_007", (110, 115)), header(1, (-220, 0), "PVP_dwxtb_006", (100, 105)),
                header(2, (220, 0), "PVP_dwxtb_005", (100, 105))]}),
            {"name": "DeskShadow", "pos": [0, 56, 0], "children": [
                race_sprite("Place1", "PVP_dwxtb_007", (0, 30), (110, 115), depth=12),
                race_sprite("Place2", "PVP_dwxtb_006", (-220, 0), (100, 105), depth=12),
                race_sprite("Place3", "PVP_dwxtb_005", (220, 0), (100, 105), depth=12)]},
            label("Content", "决赛结束后公布冠军榜单", pos=(0, -120), size=(600, 34), font_size=24, depth=12),
            sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20),
                   color="#EEF3FAFF", depth=11),
            g.clipped_list("List", clip, 64, 20),
            hidden(calls_button("Top30", "查看前30名", (330, 200), own_fame, "OnClickBtnTop30", size=(200, 48), depth=14)),
            hidden(calls_button("AroundMe", "查看我的排名", (330, 200), own_fame, "OnClickBtnAroundMe", size=(200, 48),
                                depth=14)),
            fame_row("HallOfFame/Row")]})
        fame["components"] = [{"type": "HLeagueMatchHallOfFame", "fields": {
            "_headers": [ref("HallOfFame/Desk/Place%d#HHallOfFameHeader" % i) for i in range(3)],
            "_conDesk": ref("HallOfFame/Desk"), "_conDeskShadow": ref("HallOfFame/DeskShadow"),
            "_btnTop30": ref("HallOfFame/Top30"), "_btnAroundMe": ref("HallOfFame/AroundMe"),
            "_txtTitle": ref("HallOfFame/Title#UILabel"), "_txtContent": ref("HallOfFame/Content#UILabel"),
            "_uiGrid": ref("HallOfFame/List/Grid#UIGrid"), "_prefab": ref("HallOfFame/Row#HHallOfFameItem"),
            "modelStage": ref("#UIModelStage"), "_roleScale": 9}}]
        # the podium models, drawn over the hall of fame while it shows them
        fame_stage, fame_stage_comp = g.pvp_stage([], (0, -2330000, 0))
        root = screen_root("RealPVPLeagueMatch", [
            sprite("Background", "white", size=(4000, 4000), color="#243B62FF", depth=0),
            anchored("Top", "Top", (0, -100), [label("TitleLabel", "联赛", size=(400, 56), font_size=40, depth=3)]),
            anchored("TopLeft", "TopLeft", (110, -100), [
                calls_button("BackButton", "返回", (0, 0), "#LeagueMatchMainUI", "GoToFrontUI", size=(160, 56),
                             depth=4)]),
            anchored("TopRight", "TopRight", (-110, -100), [
                calls_button("RuleButton", "规则", (0, 0), "#LeagueMatchMainUI", "OnClickRule_1", size=(160, 56),
                             depth=4)]),
            {"name": "Tabs", "pos": [0, 195, 0], "children": [
                tab("MatchTab", "比赛", "ClickMatchBtn", -110, True),
                tab("FameTab", "名人堂", "ClickHallOfFame", 110, False)]},
            stages, match, fame, g.texture("ModelView", "", size=(1280, 720), depth=16), fame_stage,
            prize_list("Prizes2", "晋级赛奖励"), prize_list("Prizes3", "决赛奖励")], panel_depth=2)
        root["components"][0] = {"type": "LeagueMatchMainUI", "fields": {
            "_conMatchTitle": ref("StageBar"), "objMatch": ref("Match"), "objHallOfFame": ref("HallOfFame"),
            "_btnMatch": ref("Tabs/MatchTab"), "_btnFinalRank": ref("Tabs/FameTab"), "matchUI": ref("Match#LeagueMatchUI"),
            "matchRule_2": ref("Prizes2#LeagueMatchReward"), "matchRule_3": ref("Prizes3#LeagueMatchReward")}}
        root["components"].append(fame_stage_comp)
        return root

    def frame(name, size, title, children):
        return screen_root(name, [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                                  sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
                                  label("Title", title, pos=(0, size[1] // 2 - 44), size=(size[0] - 60, 48),
                                        font_size=32, depth=3)] + children, popup=True, panel_depth=50)

    def field(name, caption, y, limit):
        """A one-line input: the box takes the typing, its label shows the entered text."""
        box = sprite("Box", "white", (60, 0), (400, 48), color="#FFFFFFFF", depth=2, extra=[
            {"type": "UIInput", "fields": {"label": ref(name + "/Box/Value#UILabel"), "characterLimit": limit}}])
        box["components"][0]["fields"]["collider"] = True
        box["children"] = [label("Value", "", size=(380, 44), font_size=24, depth=3, color="#1F2A44FF",
                                 align="Left")]
        return {"name": name, "pos": [0, y, 0], "children": [
            label("Caption", caption, pos=(-220, 0), size=(120, 40), font_size=24, depth=3, align="Right"), box]}

    def phone_number():
        own = "#LeagueMatchPhoneNumber"
        error = hidden({"name": "Error", "children": [
            sprite("Back", "panel_bg", (0, 0), (480, 220), color="#5A2330F0", depth=6),
            label("Title", "信息填写有误", pos=(0, 50), size=(440, 40), font_size=26, depth=7),
            calls_button("OkButton", "确定", (0, -50), own, "OnErrorTipsBtn", size=(180, 56), depth=8)]})
        root = frame("LeagueMatchPhoneNumber", (700, 520), "填写领奖信息", [
            label("Tips", "请填写真实信息，以便奖品送达", pos=(0, 150), size=(620, 30), font_size=22, depth=3,
                  color="#B8C7E6FF"),
            field("Phone", "手机号", 80, 0), field("Name", "姓名", 10, 30), field("Address", "地址", -60, 120),
            calls_button("SubmitButton", "提交", (0, -170), own, "OnClick", size=(220, 64), colour="button_green",
                         depth=4),
            g.button("CloseButton", "X", (320, 230), ("ClosePopup", ""), size=(56, 56)), error])
        root["components"][0] = {"type": "LeagueMatchPhoneNumber", "fields": {
            "title": ref("Title#UILabel"), "tips": ref("Tips#UILabel"), "phoneNumber": ref("Phone/Box/Value#UILabel"),
            "name": ref("Name/Box/Value#UILabel"), "address": ref("Address/Box/Value#UILabel"), "errorTipsPanel": ref("Error"),
            "errorTipsPanelTitle": ref("Error/Title#UILabel")}}
        return root

    def check_popup():
        own = "#LeagueMatchCheckPopup"
        root = frame("LeagueMatchCheckPopup", (640, 440), "请确认领奖信息", [
            label("Phone", "手机号：", pos=(0, 80), size=(560, 36), font_size=24, depth=3, align="Left"),
            label("Name", "姓名：", pos=(0, 30), size=(560, 36), font_size=24, depth=3, align="Left"),
            label("Address", "地址：", pos=(0, -20), size=(560, 60), font_size=24, depth=3, align="Left",
                  overflow="ResizeHeight"),
            calls_button("BackButton", "返回修改", (-130, -150), own, "OnCloseBtn", size=(200, 60), depth=4),
            calls_button("SureButton", "确认领奖", (130, -150), own, "OnSureBtn", size=(200, 60), colour="button_green",
                         depth=4)])
        root["components"][0] = {"type": "LeagueMatchCheckPopup", "fields": {
            "phoneNumber": ref("Phone#UILabel"), "name": ref("Name#UILabel"), "address": ref("Address#UILabel"),
            "title": ref("Title#UILabel")}}
        return root

    def news_popup():
        own = "#LeagueMatchNewsUI"
        texts = [("恭喜您获得晋级赛资格！", "晋级赛将于{0}开始，请准时参加！", "预选赛积分"),
                 ("晋级赛排名已公布", "决赛将于{0}开始，下次再接再厉！", "晋级赛排名"),
                 ("恭喜您进入决赛榜单！", "请前往联赛领取丰厚的决赛奖励！", "决赛排名")]
        panels = []
        for i, (head, body, caption) in enumerate(texts):
            node = {"name": "News%d" % i, "children": [
                race_sprite("Icon", "PVP_dwxtb_00%d" % (5 + i), (0, 100), (100, 105), depth=4),
                label("Head", head, pos=(0, 20), size=(560, 40), font_size=30, depth=4, color="#FFE14DFF"),
                label("Caption", caption, pos=(-60, -30), size=(200, 32), font_size=22, depth=4),
                label("Score", "", pos=(80, -30), size=(120, 32), font_size=26, depth=4, color="#FFE14DFF"),
                label("Context", body, pos=(0, -80), size=(560, 60), font_size=22, depth=4, overflow="ResizeHeight")]}
            panels.append(node if i == 0 else hidden(node))
        root = frame("RealPVPLeagueMatchNewsUI", (640, 460), "联赛快讯", panels + [
            calls_button("OkButton", "知道了", (0, -170), own, "OnClose", size=(200, 60), colour="button_green",
                         depth=5)])
        root["components"][0] = {"type": "LeagueMatchNewsUI", "fields": {
            "matchOBJ": [ref("News%d" % i) for i in range(3)],
            "matchScore": [ref("News%d/Score#UILabel" % i) for i in range(3)],
            "matchContext": [ref("News%d/Context#UILabel" % i) for i in range(3)]}}
        return root

    from layouts.friend_room_layouts import room_chat_bar as chat_bar

    def final_match():
        own = "#RealPVPLeagueFinalMatchScreen"

        def slot(i, x):
            # The ranked race's player slot (model, name, rank frame, VIP mark, rank badge) with the chat
            # bar's bubble anchor over it (a bubble is at most 90 wide, from the anchor rightwards).
            node = g.real_pvp_match_slot(i, x)
            node["children"].append({"name": "ChatAnchor", "pos": [-45, 215, 0]})
            node["components"][0]["fields"]["m_chatParent"] = ref("Slots/Slot%d/ChatAnchor" % i)
            return node
        stage, stage_comp = g.pvp_stage([], (0, -1300000, 0))
        bar = hidden(sprite("Bar", "white", (0, -290), (600, 20), color="#1F2A44FF", depth=32, extra=[
            {"type": "UIProgressBar", "fields": {"foreground": ref("Bar/Fill#UISprite")}}]))
        bar["children"] = [sprite("Fill", "white", (0, 0), (600, 20), color="#35B04AFF", depth=33)]
        closed = hidden(sprite("CloseOff", "button_blue", (0, 0), (160, 56), color="#767676FF", depth=4))
        closed["children"] = [label("Label", "返回", size=(140, 44), font_size=24, depth=5)]
        root = screen_root("RealPVPLeagueFinalMatch", [
            sprite("Background", "white", size=(4000, 4000), color="#243B62FF", depth=0),
            anchored("Top", "Top", (0, -70), [label("Title", "决赛第1轮", size=(500, 56), font_size=40, depth=3,
                                                    color="#FFE14DFF")]),
            anchored("TopLeft", "TopLeft", (110, -70), [
                calls_button("CloseOn", "返回", (0, 0), own, "OnClose", size=(160, 56), depth=4), closed]),
            label("Result", "00:00:00", pos=(0, 250), size=(400, 60), font_size=48, depth=31),
            label("Tip", "", pos=(0, -250), size=(800, 34), font_size=24, depth=31, color="#B8C7E6FF"),
            {"name": "Slots", "pos": [0, 10, 0], "children": [slot(i, x) for i, x in
                                                              enumerate((-380, 0, 380))]},
            g.texture("ModelView", "", size=(1280, 720), depth=22),
            anchored("Bottom", "Bottom", (0, 60), []),
            chat_bar("ChatBarPrefab"),
            bar, stage], panel_depth=2)
        root["components"][0] = {"type": "RealPVPLeagueFinalMatchScreen", "fields": {
            "players": [ref("Slots/Slot%d#PvpMatchingPlayer" % i) for i in range(3)],
            "m_chatBarParent": ref("Bottom"), "m_chatBarPrefab": ref("ChatBarPrefab"),
            "labelTitle": ref("Top/Title#UILabel"), "labelResult": ref("Result#UILabel"), "labelTip": ref("Tip#UILabel"),
            "_btnCloseON": ref("TopLeft/CloseOn"), "_btnCloseOFF": ref("TopLeft/CloseOff"), "_slider": ref("Bar#UIProgressBar")}}
        root["components"].append(stage_comp)
        return root

    def rule_popup():
        own = "#RealPVPLeagueMatchRule"
        body = [("规则", "三个阶段：预选赛人人可参加，积分达标晋级；晋级赛按排名，前列进入决赛；决赛分轮进行，按名次发奖。")]
        root = frame("RealPVPLeagueMatchRule", (760, 560), "联赛规则", [
            label("Intro", body[0][1], pos=(0, 170), size=(680, 60), font_size=20, depth=3, color="#B8C7E6FF",
                  overflow="ResizeHeight"),
            label("Stage0", "预选赛", pos=(-20, 100), size=(640, 32), font_size=24, depth=3, align="Left"),
            label("Stage1", "晋级赛", pos=(-20, 60), size=(640, 32), font_size=24, depth=3, align="Left"),
            label("Stage2", "决赛", pos=(-20, 20), size=(640, 32), font_size=24, depth=3, align="Left"),
            label("RoundsCaption", "决赛每轮开始时间", pos=(-200, -30), size=(260, 30), font_size=22, depth=3,
                  color="#FFE14DFF"),
            label("Rounds", "", pos=(-200, -110), size=(300, 180), font_size=22, depth=3, overflow="ResizeHeight"),
            calls_button("CloseButton", "知道了", (0, -230), own, "ClickClose", size=(200, 60), colour="button_green",
                         depth=4)])
        root["components"][0] = {"type": "RealPVPLeagueMatchRule", "fields": {
            "leagueStateTitle": [ref("Stage%d#UILabel" % i) for i in range(3)],
            "labelLeagueFinalTime": ref("Rounds#UILabel")}}
        return root

    g.HAND_MADE_SCREENS["RealPVPLeagueFinalMatch"] = final_match
    g.HAND_MADE_POPUPS["RealPVPLeagueMatchRule"] = rule_popup
    g.HAND_MADE_SCREENS["RealPVPLeagueMatch"] = hub
    def rank_popup():
        own = "#LeagueMatchRankUI"
        clip = (0, -70, 620, 300)
        me = {"name": "MeState", "pos": [0, 130, 0], "children": [
            sprite("Panel", "panel_bg", size=(640, 70), color="#272B37FF", depth=50),
            label("Caption", "我的排名", pos=(-380, 0), size=(120, 30), font_size=20, depth=52, color="#B8C7E6FF"),
            vip_row(g.challenge_rank_row("MeState/Row"), "MeState/Row")]}
        me["children"][2]["active"] = True
        row = lambda p: {"ref": "MeState/Row/" + p}
        me["children"][2]["components"].append({"type": "RealRankPlayerCell", "fields": {
            "_medal": row("Medal#UISprite"), "_rank": row("Rank#UILabel"), "spriteProfile": row("Avatar#UISprite"),
            "_name": row("Name#UILabel"), "_score": row("Score#UILabel")}})
        seetop = hidden(calls_button("SeeTop", "", (200, -250), own, "OnClickSeeTop30Button", size=(240, 52),
                                     depth=60))
        root = frame("RealPVPLeagueMatchRankUI", (720, 600), "晋级赛排行榜", [
            label("Time", "", pos=(0, 200), size=(660, 30), font_size=20, depth=3, color="#FFE14DFF"),
            me,
            sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20),
                   color="#EEF3FAFF", depth=4),
            g.drag_area("DragArea", clip, "RankList", 5),
            g.clipped_list("RankList", clip, 64, 60),
            hidden(label("NoRank", "暂无排名，比赛后再来看看", pos=(0, -70), size=(500, 34), font_size=24, depth=60,
                         color="#1F2A44FF")),
            seetop,
            calls_button("CloseButton", "X", (330, 270), own, "OnClose", size=(52, 52), depth=60),
            vip_row(g.challenge_rank_row("RankRow"), "RankRow")])
        root["components"][0] = {"type": "LeagueMatchRankUI", "fields": {
            "_realRankListView": ref("RankList#UIScrollView"), "_meState": ref("MeState"),
            "_meRank": ref("MeState/Row#RealRankPlayerCell"), "_challengeRank": ref("RankRow#ChallengeRankHelper"),
            "_scrollPanel": ref("RankList#UIPanel"), "_grid": ref("RankList/Grid#UIGrid"),
            "_timetxt": ref("Time#UILabel"), "_noRankListInfo": ref("NoRank#UILabel"),
            "goSeeTop30Button": ref("SeeTop"), "labelSeeTop30Button": ref("SeeTop/Label#UILabel")}}
        return root

    for name in ("RealPVPLeagueMatchNewsUI", "RealPVPLeagueMatchRankUI"):
        g.POPUP_NAMES.add(name)
    g.HAND_MADE_POPUPS["RealPVPLeagueMatchNewsUI"] = news_popup
    g.HAND_MADE_POPUPS["RealPVPLeagueMatchRankUI"] = rank_popup
    g.HAND_MADE_POPUPS["LeagueMatchPhoneNumber"] = phone_number
    g.HAND_MADE_POPUPS["LeagueMatchCheckPopup"] = check_popup
