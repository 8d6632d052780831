#!/usr/bin/env python3
"""Writes the daily-task tables and the holiday mission table under content/Config.

content/Config/DailyTaskConfig.csv      the daily tasks of the ordinary editions
content/Config/DailyTaskConfig_MNO.csv  the daily tasks of the operator editions (JL, CM)
content/Config/HolidayMissionConfig.csv the holiday calendar's missions, day by day

Every daily table holds, for each of the six draws (big type 1: two key tasks and a board task; big
type 2: two coin tasks and a board task), more candidates than the draw needs, in distinct sub types,
so a day always fills its six places. --check compares instead of writing (exit 1 on a difference).
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONFIG = os.path.join(ROOT, "content", "Config")

DAILY_HEADER = "TaskID,TaskType,BigType,SubType,Condition,AwardType,AwardNum,TaskDesc"

# id, mission type, big type, sub type, goal, reward kind, reward amount, note
DAILY = [
    ("d101", "Jump", 1, 1, 100, "Key", 1, "跳跃100次"),
    ("d102", "Roll", 1, 2, 80, "Key", 1, "翻滚80次"),
    ("d103", "JumpSingleRun", 1, 3, 30, "Key", 2, "一局跳跃30次"),
    ("d104", "RollSingleRun", 1, 2, 25, "Key", 2, "一局翻滚25次 与d102同组"),
    ("d105", "PickupKeys", 1, 4, 2, "Key", 1, "拾取2把钥匙"),
    ("d106", "HoverBoard", 1, 5, 3, "HoverBoard", 1, "使用3次滑板"),
    ("d107", "JumpTrain", 1, 6, 20, "HoverBoard", 1, "跳上火车20次"),
    ("d201", "EarnCoin", 2, 11, 2000, "Coin", 500, "收集2000金币"),
    ("d202", "Score", 2, 12, 50000, "Coin", 500, "累计50000分"),
    ("d203", "EarnCoinSingleRun", 2, 11, 800, "Coin", 800, "一局收集800金币 与d201同组"),
    ("d204", "Magnets", 2, 13, 5, "Coin", 300, "拾取5个磁铁"),
    ("d205", "GetExactlyAmountOfCoins", 2, 14, 50, "Coin", 1000, "一局恰好收集50金币"),
    ("d206", "Jetpack", 2, 15, 5, "HoverBoard", 1, "拾取5个喷气背包"),
    ("d207", "SuperSneakers", 2, 16, 5, "HoverBoard", 1, "拾取5双超级跑鞋"),
]

DAILY_MNO = [
    ("m101", "Jump", 1, 1, 80, "Key", 1, "跳跃80次"),
    ("m102", "Roll", 1, 2, 60, "Key", 1, "翻滚60次"),
    ("m103", "PickupKeys", 1, 3, 2, "Key", 1, "拾取2把钥匙"),
    ("m104", "HoverBoard", 1, 4, 2, "HoverBoard", 1, "使用2次滑板"),
    ("m201", "EarnCoin", 2, 11, 1500, "Coin", 400, "收集1500金币"),
    ("m202", "Score", 2, 12, 40000, "Coin", 400, "累计40000分"),
    ("m203", "Magnets", 2, 13, 4, "Coin", 300, "拾取4个磁铁"),
    ("m204", "Jetpack", 2, 14, 4, "HoverBoard", 1, "拾取4个喷气背包"),
]

HOLIDAY_HEADER = "id,Name,ResourceID,MissionTarget,Target,Award,Screen"

# The player actions by their reported number (meta/progression/MissionTarget.h).
TARGET = {"EarnCoin": 1, "Score": 3, "Jump": 5, "Roll": 6, "Jetpack": 13, "Magnets": 16, "MysteryBoxes": 17,
          "HoverBoard": 35, "PickupKeys": 71, "BuyInShop": 87, "Share": 89, "Login": 92, "LoginTime": 93,
          "Run": 95, "UpgradeLv": 96}

# id, text, day, action, goal, rewards (itemId#type#amount joined by |), where the go button leads
HOLIDAY = [
    (101, "登录游戏", 1, "Login", 1, "coin#Currencys#500", ""),
    (102, "完成3局跑酷", 1, "Run", 3, "key#Currencys#2", "RunGO"),
    (103, "收集1000金币", 1, "EarnCoin", 1000, "coin#Currencys#800|hoverboard#Item#1", "RunGO"),
    (104, "跳跃50次", 1, "Jump", 50, "coin#Currencys#600", "RunGO"),
    (201, "登录游戏", 2, "Login", 1, "coin#Currencys#500", ""),
    (202, "中午12点登录", 2, "LoginTime", 12, "key#Currencys#1", ""),
    (203, "翻滚60次", 2, "Roll", 60, "coin#Currencys#800", "RunGO"),
    (204, "升级一次道具", 2, "UpgradeLv", 1, "headstart2000#Item#1", "UpgradesUI_shop_Permanent"),
    (301, "登录游戏", 3, "Login", 1, "coin#Currencys#500", ""),
    (302, "完成5局跑酷", 3, "Run", 5, "key#Currencys#2", "RunGO"),
    (303, "拾取3个磁铁", 3, "Magnets", 3, "scorebooster#Item#1", "RunGO"),
    (401, "登录游戏", 4, "Login", 1, "coin#Currencys#500", ""),
    (402, "累计30000分", 4, "Score", 30000, "coin#Currencys#1000", "RunGO"),
    (403, "拾取2把钥匙", 4, "PickupKeys", 2, "key#Currencys#1", "RunGO"),
    (501, "登录游戏", 5, "Login", 1, "coin#Currencys#500", ""),
    (502, "使用2次滑板", 5, "HoverBoard", 2, "hoverboard#Item#2", "RunGO"),
    (503, "在商店购买一次", 5, "BuyInShop", 1, "coin#Currencys#800", "UpgradesUI_shop_Permanent"),
    (601, "登录游戏", 6, "Login", 1, "coin#Currencys#500", ""),
    (602, "拾取3个喷气背包", 6, "Jetpack", 3, "key#Currencys#2", "RunGO"),
    (603, "晚上8点登录", 6, "LoginTime", 20, "coin#Currencys#1000", ""),
    (701, "登录游戏", 7, "Login", 1, "coin#Currencys#800", ""),
    (702, "完成8局跑酷", 7, "Run", 8, "key#Currencys#3", "RunGO"),
    (703, "收集3000金币", 7, "EarnCoin", 3000, "coin#Currencys#2000", "RunGO"),
]


def daily_text(caption, rows):
    lines = [caption, DAILY_HEADER] + [",".join(str(c) for c in r) for r in rows]
    return "\n".join(lines) + "\n"


def holiday_text():
    lines = ["Holiday missions, one row per mission and calendar day", HOLIDAY_HEADER]
    for ident, name, day, action, goal, award, screen in HOLIDAY:
        lines.append(",".join(str(c) for c in (ident, name, day, TARGET[action], goal, award, screen)))
    return "\n".join(lines) + "\n"


def outputs():
    return {
        "DailyTaskConfig.csv": daily_text("Daily tasks", DAILY),
        "DailyTaskConfig_MNO.csv": daily_text("Daily tasks (operator editions)", DAILY_MNO),
        "HolidayMissionConfig.csv": holiday_text(),
    }


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, text in outputs().items():
        path = os.path.join(CONFIG, name)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
