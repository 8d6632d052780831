# The tutorial tip popups' lines in both languages: (id, Chinese, English). A popup of ten lines reads
# title, second title, subtitle, three pairs of a big and a small line, and its button; a popup of
# seven lines reads title, subtitle, two pairs and its button.
def _lines(stem, rows, first=1):
    return [(f"{stem}{first + i}", zh, en) for i, (zh, en) in enumerate(rows)]


TIPS = (
    _lines("UI_SCREEN_TUTORIALENDGAME_POPUP", [
        ("任务", "Missions"), ("完成任务提升得分倍数", "Complete missions to raise your multiplier"),
        ("每次三个任务", "Three missions at a time"),
        ("完成任务", "Finish missions"), ("每组有三个任务，在奔跑中完成", "Each set has three missions to do in your runs"),
        ("提升倍数", "Raise your multiplier"), ("每完成一组，得分倍数加一", "Every finished set adds one to your multiplier"),
        ("赢取奖励", "Win rewards"), ("完成一组还能获得奖品", "A finished set also brings a prize"),
        ("查看任务", "Show missions")])
    + _lines("UI_SCREEN_TUTORIALMISSIONPOPUP", [
        ("任务", "Missions"), ("得分倍数不断提升", "Your multiplier keeps growing"),
        ("完成任务得更多分", "Finish missions to score more"),
        ("查看任务", "See your missions"), ("暂停时可以看到本组的三个任务", "Pause a run to see the three missions of your set"),
        ("跳过任务", "Skip a mission"), ("用钥匙跳过难完成的任务", "Use keys to skip a hard mission"),
        ("继续加油", "Keep going"), ("每完成一组，之后的奔跑更有价值", "Every finished set makes the next runs worth more"),
        ("出发", "Let's go")])
    + _lines("UI_SCREEN_TUTORIALFACEBOOKPOPUP", [
        ("和好友一起玩", "Play with friends"), ("比一比最好成绩", "Compare your best runs"),
        ("查看好友", "See your friends"), ("好友的最好成绩显示在首页", "Their best scores show on the front screen"),
        ("超越好友", "Beat their scores"), ("在奔跑中超过好友的分数", "Pass a friend's score during a run"),
        ("连接", "Connect")])
    + _lines("UI_SCREEN_TUTORIALHOVERBOARDPOPUP", [
        ("滑板", "Hoverboards"), ("滑板能救你一次", "A board saves you once"), ("免费送你三个滑板", "Three boards for free"),
        ("使用滑板", "Ride a board"), ("奔跑时快速点击屏幕两次", "Tap the screen twice quickly during a run"),
        ("撞一次没关系", "One crash on the house"), ("骑滑板时撞上障碍只会失去滑板", "A crash while riding only ends the ride"),
        ("获得更多滑板", "Get more boards"), ("在商店和神秘箱中获得", "Find them in the shop and in mystery boxes"),
        ("收下滑板", "Take the boards"),
        ("滑板", "Hoverboards"), ("滑得漂亮！", "Nice ride!"), ("再送你三个", "Here are three more"),
        ("双击使用滑板", "Double tap to ride"), ("快速点击两次跳上滑板", "Tap twice quickly to jump on a board"),
        ("滑板救了你", "Saved by the board"), ("它替你挡下撞击，你可以继续跑", "It takes the crash and you run on"),
        ("收集滑板", "Collect boards"), ("商店里总有更多", "The shop always has more"),
        ("收下滑板", "Take the boards")])
    + _lines("UI_SCREEN_TUTORIALBBSPOPUP", [
        ("加入社区", "Join the community"), ("来自其他玩家的技巧", "Tips from other runners"),
        ("浏览论坛", "Read the forum"), ("玩家在这里分享路线和技巧", "Players share routes and tricks there"),
        ("告诉我们你的想法", "Tell us what you think"), ("你的建议让游戏更好", "Your ideas make the game better"),
        ("前往", "Visit")])
)
