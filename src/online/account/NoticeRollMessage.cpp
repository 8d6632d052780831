#include "online/account/NoticeRollMessage.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "events/lottery/LotteryMgr.h"
#include "ui/framework/Strings.h"

namespace {
// Red and underlined: the names, the lottery and the prizes stand out of the line.
std::string marked(const std::string& text) {
    return "[ff0000][u]" + text + "[-][/u]";
}
}  // namespace

std::string RollMessage::BuildLine(int count) {
    // The words around the names come from the text table, so the line reads in the player's language;
    // in Chinese it is "恭喜…在幸运寻宝中获得：…".
    const std::string lottery = marked(Strings::Get("ROLL_MESSAGE_LOTTERY"));
    std::string line;
    for (int i = 0; i < count; ++i) {
        line += Strings::Get("ROLL_MESSAGE_LINE", {marked(LotteryMgr::RandomName()), lottery,
                                                   marked(LotteryMgr::RandomMarqueeName())});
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
    // The banner shows while its line scrolls; hidden, it still gets its delayed call of the next line.
    node().activate(true);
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
    node().activate(false);
}

void RollMessage::registerType() {
    eng::TypeRegistry::add<RollMessage>(
        "RollMessage", {ENG_FIELD(RollMessage, LabelText), ENG_FIELD(RollMessage, tposObject)});
}
