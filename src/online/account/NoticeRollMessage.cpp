#include "online/account/NoticeRollMessage.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "events/lottery/LotteryMgr.h"

std::string RollMessage::BuildLine(int count) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        line += "恭喜[ff0000][u]";
        line += LotteryMgr::RandomName();
        line += "[-][/u]在[ff0000][u]幸运寻宝[-][/u]中获得：[ff0000][u]";
        line += LotteryMgr::RandomMarqueeName();
        line += "[-][/u]";
        line.append(20, ' ');
    }
    return line;
}

void RollMessage::StartRollMessage() {
    if (!LabelText) return;
    LabelText->text.clear();
    LabelText->text = BuildLine(LotteryMgr::Instance().marqueeNum);
    InvokeRoll();
}

void RollMessage::InvokeRoll() {
    if (!tposObject || !LabelText) return;
    // The scrolled line is shown and hidden; this component keeps running to call the next line.
    tposObject->node().activate(true);
    if (!finished_.connected())
        finished_ = tposObject->finished.subscribeScoped([this](ui::Tweener&) { OnRollFinished(); });
    tposObject->resetToBeginning();
    const float width = LabelText->printedSize().x;
    tposObject->to = {EndX(width), 0, 0};
    tposObject->duration = Duration(width);
    tposObject->setEnabled(true);
}

void RollMessage::OnRollFinished() {
    invoke("StartRollMessage", LotteryMgr::Instance().marqueeTime);
    if (tposObject) tposObject->node().activate(false);
}

void RollMessage::registerType() {
    eng::TypeRegistry::add<RollMessage>(
        "RollMessage", {ENG_FIELD(RollMessage, LabelText), ENG_FIELD(RollMessage, tposObject)});
}
