# The boards' (and the two characters') shown names in both languages, by the internal name the
# catalogue gives them ("londonBoard02"). A board named after a place is that place's board, numbered
# from the second one on; the others are named one by one.
import re

PLACES = {
    "london": ("London", "伦敦"), "mumbai": ("Mumbai", "孟买"), "seoul": ("Seoul", "首尔"),
    "mexico": ("Mexico", "墨西哥"), "vancouver": ("Vancouver", "温哥华"), "saopaulo": ("São Paulo", "圣保罗"),
    "losangeles": ("Los Angeles", "洛杉矶"), "cairo": ("Cairo", "开罗"), "bangkok": ("Bangkok", "曼谷"),
    "lasVegas": ("Las Vegas", "拉斯维加斯"), "hawaii": ("Hawaii", "夏威夷"), "arabia": ("Arabia", "阿拉伯"),
    "venice": ("Venice", "威尼斯"), "rio": ("Rio", "里约"), "sydney": ("Sydney", "悉尼"),
    "greece": ("Greece", "希腊"), "kenya": ("Kenya", "肯尼亚"), "transylvania": ("Transylvania", "特兰西瓦尼亚"),
    "northpole": ("North Pole", "北极"), "sanfrancisco": ("San Francisco", "旧金山"), "prague": ("Prague", "布拉格"),
    "madagascar": ("Madagascar", "马达加斯加"), "peru": ("Peru", "秘鲁"), "singapore": ("Singapore", "新加坡"),
    "iceland": ("Iceland", "冰岛"), "havana": ("Havana", "哈瓦那"), "washington": ("Washington", "华盛顿"),
    "amsterdam": ("Amsterdam", "阿姆斯特丹"), "monaco": ("Monaco", "摩纳哥"), "copenhagen": ("Copenhagen", "哥本哈根"),
    "shanghai": ("Shanghai", "上海"), "marrakesh": ("Marrakesh", "马拉喀什"), "chengdu": ("Chengdu", "成都"),
    "xian": ("Xi'an", "西安"), "stPetersburg": ("St Petersburg", "圣彼得堡"), "guangzhou": ("Guangzhou", "广州"),
    "chicago": ("Chicago", "芝加哥"), "paris": ("Paris", "巴黎"), "guilin": ("Guilin", "桂林"),
    "barcelona": ("Barcelona", "巴塞罗那"), "buenosAires": ("Buenos Aires", "布宜诺斯艾利斯"),
    "veniceBeach": ("Venice Beach", "威尼斯海滩"), "sanya": ("Sanya", "三亚"), "newYork": ("New York", "纽约"),
    "hongKong": ("Hong Kong", "香港"), "harbin": ("Harbin", "哈尔滨"), "birthday": ("Birthday", "生日"),
    "starterPack": ("Starter", "新手"), "shan": ("Mountain", "山峦"), "chuang": ("Paper-cut", "窗花"),
    "halloween": ("Halloween", "万圣节"),
}
OTHERS = {
    "gliderboard": ("Glider", "滑翔板"), "teleboard": ("Teleboard", "传送板"),
    "halloweenChinaBoard": ("Lantern Night Board", "灯笼夜滑板"), "xiuHuaBoard": ("Embroidery Board", "绣花滑板"),
    "xiaoTianQuanBoard": ("Sky Hound Board", "哮天犬滑板"), "jinliBoard": ("Jinli Board", "锦里滑板"),
    "harbinPig": ("Harbin Piglet", "哈尔滨小猪"), "lionBoard": ("Lion Board", "狮子滑板"),
    "fireBoard": ("Fire Board", "火焰滑板"), "cloudBoard": ("Cloud Board", "筋斗云滑板"),
    "divizedBoard": ("Split Board", "分体滑板"), "charmBoard": ("Charm Board", "魅力滑板"),
    "horseBoard": ("Horse Board", "骏马滑板"), "pingDiGuoBoard": ("Frying Pan Board", "平底锅滑板"),
    "xiaoQiao": ("Xiao Qiao", "小乔"), "yangJianCharacter": ("Yang Jian", "杨戬"),
}
NUMBERS = {2: (" II", "二"), 3: (" III", "三")}
PLACED = re.compile(r"^([a-zA-Z]+?)Board0?(\d+)$")


def board_name(internal):
    """(English, Chinese) for a board's internal name; None for a text that is not one."""
    if internal in OTHERS:
        return OTHERS[internal]
    m = PLACED.match(internal)
    if not m or m.group(1) not in PLACES:
        return None
    en, zh = PLACES[m.group(1)]
    n = int(m.group(2))
    extra_en, extra_zh = NUMBERS.get(n, ("", "")) if n > 1 else ("", "")
    return f"{en} Board{extra_en}", f"{zh}滑板{extra_zh}"


def _all_names():
    names = [OTHERS[k] for k in OTHERS]
    for en, zh in PLACES.values():
        names.append((f"{en} Board", f"{zh}滑板"))
        for extra_en, extra_zh in NUMBERS.values():
            names.append((f"{en} Board{extra_en}", f"{zh}滑板{extra_zh}"))
    return names


# Chinese board name -> English, longest first, so a text already carrying the Chinese names
# translates again the same way.
ZH_BOARDS = sorted(((zh, en) for en, zh in _all_names()), key=lambda p: -len(p[0]))


def english_board_names(text):
    for zh, en in ZH_BOARDS:
        text = text.replace(zh, en)
    return text
