#!/usr/bin/env python3
"""Writes the three treasure tables under content/Config.

content/Config/treasure.csv                one row per treasure and level: name, one or two run bonuses,
                                           group, icon (level 0 is the handbook entry, level 11 the
                                           blessing of the treasures that offer one)
content/Config/treasure_chest_prob.csv     the two chests' weights per treasure
content/Config/treasure_upgrade_price.csv  the price and coin chance of each upgrade step, per group

Every treasure has levels 0 to 10; the legendary (S) and some epic (A) ones have a blessed level 11.
Values grow linearly from level 1 to level 10 and the blessing adds a quarter more. Treasure 34 is the
real-time race treasure; treasure 6 is the one the first free myth draw gives.
--check compares instead of writing (exit 1 on a difference).
"""
import sys

from content_files import write_or_check

# real id, name, group, (bonus, level-1 value, level-10 value), optional second bonus, blessed, fixed text
TREASURES = [
    (1, "雷神之锤", "S", ("ScoreMultiple", 1, 3), ("AutoShield", 60, 40), True, ""),
    (2, "凤凰之羽", "S", ("ReviveTimes", 1, 1), ("DieJetpack", 20, 50), True, ""),
    (3, "时光沙漏", "S", ("UniversalTime", 1, 3.5), None, True, ""),
    (4, "龙鳞护符", "S", ("AutoProtectCD", 90, 60), ("ProtectPercent", 5, 15), True, ""),
    (5, "星辰罗盘", "S", ("AutoPowerup", 80, 50), ("MagnetArea", 1, 2), True, ""),
    (6, "黄金罗盘", "S", ("ScoreMultiple", 1, 2), ("MagnetTime", 1, 4), True, ""),
    (7, "无敌战旗", "S", ("AutoUnmatched", 120, 80), None, True, ""),
    (8, "幻影披风", "S", ("AutoUnmatchedEx", 150, 100), ("SubMaxSpeed", 2, 5), True, ""),
    (9, "疾风之靴", "A", ("SupersneakersTime", 1, 4), None, True, ""),
    (10, "磁力手套", "A", ("MagnetTime", 1, 4), None, True, ""),
    (11, "火箭背囊", "A", ("JetpackTime", 1, 4), None, False, ""),
    (12, "倍数宝石", "A", ("DoubleMultiplierTime", 1, 4), None, False, ""),
    (13, "飞板徽章", "A", ("HoverboardTime", 2, 8), None, False, ""),
    (14, "守护之盾", "A", ("AutoShield", 90, 60), None, False, ""),
    (15, "自动磁铁", "A", ("AutoMagnet", 90, 60), None, False, ""),
    (16, "喷射引擎", "A", ("AutoJetpack", 120, 80), None, False, ""),
    (17, "弹簧跑鞋", "A", ("AutoSupersneakers", 100, 70), None, False, ""),
    (18, "双倍宝珠", "A", ("AutoDoubleMultiplier", 100, 70), None, False, ""),
    (19, "飞板召唤", "A", ("AutoHoverboard", 120, 80), None, False, ""),
    (20, "分数之星", "A", ("AutoScoreMultiple", 1, 2), None, False, ""),
    (21, "铜质磁铁", "B", ("MagnetTime", 0.5, 2), None, False, ""),
    (22, "皮革跑鞋", "B", ("SupersneakersTime", 0.5, 2), None, False, ""),
    (23, "旧式背包", "B", ("JetpackTime", 0.5, 2), None, False, ""),
    (24, "幸运硬币", "B", ("DoubleMultiplierTime", 0.5, 2), None, False, ""),
    (25, "木制滑板", "B", ("HoverboardTime", 1, 4), None, False, ""),
    (26, "磁力指环", "B", ("MagnetArea", 0.5, 1), None, False, ""),
    (27, "加速齿轮", "B", ("AddMaxSpeed", 1, 3), None, False, ""),
    (28, "减速沙袋", "B", ("SubMaxSpeed", 1, 3), None, False, ""),
    (29, "护身铃铛", "B", ("ProtectPercent", 2, 8), None, False, ""),
    (30, "救命哨子", "B", ("DieJetpack", 5, 20), None, False, ""),
    (31, "铁皮盾牌", "B", ("AutoShield", 150, 100), None, False, ""),
    (32, "铜铃磁铁", "B", ("AutoMagnet", 150, 100), None, False, ""),
    (33, "纸鸢风筝", "B", ("AutoJetpack", 180, 120), None, False, ""),
    (34, "竞速勋章", "A", ("AddMaxSpeed", 1, 4), ("AutoShield", 90, 60), True, "竞速专用：提升速度并定时获得护盾"),
]

# weights of the hero chest (coin_prob) and the myth chest (key_prob) by group; treasure 34 is only
# found in the myth chest
CHEST = {"S": (2, 30), "A": (10, 40), "B": (40, 0)}

# upgrade step (level before the step, 1..9): coin chance per cent, coins, keys
def price(group, level):
    base = {"S": (4000, 12), "A": (2000, 6), "B": (800, 3)}[group]
    chance = max(10, {"S": 60, "A": 70, "B": 85}[group] - 5 * (level - 1))
    return chance, base[0] * level, base[1] + (level - 1) * (base[1] // 2 + 1)


def fmt(v):
    """A value as the table writes it: whole numbers without a fraction, others with at most two."""
    if abs(v - round(v)) < 1e-9:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def value_at(bonus, level):
    _, first, last = bonus
    if level <= 1:
        return first
    if level == 11:
        return last + (last - first) / 4
    return first + (last - first) * (level - 1) / 9


def treasure_table():
    lines = ["Treasures", "idlev,Name,Rarity1,Value1,Rarity2,Value2,Describe,Group,icon"]
    for rid, name, group, b1, b2, blessed, text in TREASURES:
        for level in range(0, 12 if blessed else 11):
            r1, v1 = b1[0], fmt(value_at(b1, level))
            r2, v2 = (b2[0], fmt(value_at(b2, level))) if b2 else ("None", "0")
            icon = "treasure_icon_%02d" % rid
            lines.append(",".join([str(rid * 10000 + level), name, r1, v1, r2, v2, text, group, icon]))
    return "\n".join(lines) + "\n"


def chest_table():
    lines = ["Treasure chest weights", "id,coin_prob,key_prob"]
    for rid, _, group, _, _, _, _ in TREASURES:
        coin, key = CHEST[group]
        if rid == 34:
            coin = 0
        lines.append("%d,%d,%d" % (rid, coin, key))
    return "\n".join(lines) + "\n"


def price_table():
    lines = ["Treasure upgrade prices", "id,group,level,prob_coin,price_coin,price_key"]
    for gi, group in enumerate("SAB"):
        for level in range(1, 10):
            chance, coins, keys = price(group, level)
            lines.append("%d,%s,%d,%d,%d,%d" % ((gi + 1) * 100 + level, group, level, chance, coins, keys))
    return "\n".join(lines) + "\n"


def main():
    files = {
        "Config/treasure.csv": treasure_table().encode("utf-8"),
        "Config/treasure_chest_prob.csv": chest_table().encode("utf-8"),
        "Config/treasure_upgrade_price.csv": price_table().encode("utf-8"),
    }
    return write_or_check("gen_treasure_tables.py", files, "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
