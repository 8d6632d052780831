#include "ui/framework/UIMessageHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "NoticeFixture.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIScreenController.h"

using noticetest::NoticeFixture;

namespace {

class Messages : public NoticeFixture {
  protected:
    void SetUp() override {
        NoticeFixture::SetUp();
        eng::Node& n = engine.world().create("Message", &controller->node());
        n.add<ui::Label>();
        helper = &n.add<UIMessageHelper>();
        helper->tfLabel = &n;
        controller->messageHelper = helper;
        engine.runFrame(0.02);
    }
    std::string shown() const {
        return helper->node().isActiveSelf() && helper->label()->enabled() ? helper->label()->text : "";
    }
    UIMessageHelper* helper = nullptr;
};

TEST_F(Messages, QueuedMessagesFollowEachOtherAfterSquashAndPause) {
    UIScreenController::QueueMessage("A", 2.0f, false);
    UIScreenController::QueueMessage("B", 1.0f, false);
    EXPECT_EQ(shown(), "A");
    EXPECT_EQ(controller->messagesWaiting(), 1u);
    // A: 2 s, squash 0.2 s, pause 0.5 s; then B.
    const std::pair<double, std::string> timeline[] = {{2.6, "A"}, {2.9, "B"}, {4.2, "B"}, {4.8, ""}};
    double now = 0;
    for (const auto& [at, text] : timeline) {
        advance(at - now);
        now = at;
        EXPECT_EQ(shown(), text) << at;
    }
}

// More messages than the queue's first room, queued while others wait and while it turns round: each
// shows once, in the order queued, with its own time.
TEST_F(Messages, ManyQueuedMessagesShowInTheirOrderWhileTheQueueTurnsRoundAndGrows) {
    std::string order;
    auto showAll = [&] {
        for (int i = 0; i < 200 && controller->messagesWaiting() + (shown().empty() ? 0 : 1) > 0; ++i) {
            if (!shown().empty() && (order.empty() || order.back() != shown().back())) order += shown();
            advance(0.1);
        }
    };
    for (char c : std::string("abcde")) UIScreenController::QueueMessage(std::string(1, c), 0.3f, false);
    advance(2.5);  // a and b shown, c showing: the queue's head has moved on
    for (char c : std::string("fghijklmnopq"))
        UIScreenController::QueueMessage(std::string(1, c), 0.3f, false);
    EXPECT_EQ(controller->messagesWaiting(), 14u);
    showAll();
    EXPECT_EQ(order, "cdefghijklmnopq");
    EXPECT_EQ(controller->messagesWaiting(), 0u);
}

TEST_F(Messages, ARealTimeMessageWaitsItsTimeInAPauseButSquashesOnlyWithTheGame) {
    eng::Time::setTimeScale(0.0f);
    UIScreenController::QueueMessage("tip", 1.0f, true);
    advance(3.0);
    EXPECT_EQ(shown(), "tip");
    EXPECT_FLOAT_EQ(helper->node().xform().localScale().y, helper->smallsize.y)
        << "not squashed while paused";
    eng::Time::setTimeScale(1.0f);
    advance(1.0);
    EXPECT_EQ(shown(), "");
}

// A direct message over another starts a second hide routine: the first one to end hides the label.
TEST_F(Messages, ADirectMessageOverAnotherIsHiddenByTheFirstRoutineToEnd) {
    helper->ShowMessage("first", true, 2.0f, false);
    advance(1.0);
    helper->ShowMessage("second", true, 2.0f, false);
    advance(1.6);
    EXPECT_EQ(shown(), "second");
    advance(0.3);  // 2.9 s: the first routine ended at 2.7 s
    EXPECT_EQ(shown(), "");
}

// A queued text ends at its first "||", the separator of a queue entry's fields.
TEST_F(Messages, AQueuedMessageEndsAtItsFirstSeparator) {
    UIScreenController::QueueMessage("half||rest", 1.0f, false);
    EXPECT_EQ(shown(), "half");
    advance(1.0);
    EXPECT_EQ(shown(), "half") << "the message's own hide time";
    advance(1.0);
    EXPECT_EQ(shown(), "");
}

TEST_F(Messages, ScreensOtherThanTheRunHideTheLabelAndPopupsKeepItHidden) {
    UIScreenController::QueueMessage("A", 5.0f, false);
    UIScreenController::PushScreen("FrontUI");
    EXPECT_EQ(shown(), "") << "hidden without stopping its time";
    UIScreenController::PushScreen("IngameUI");
    EXPECT_EQ(shown(), "A");
    UIScreenController::QueuePopup("A");
    UIScreenController::RemoveAllPopup();
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("IngameUI");
    EXPECT_EQ(shown(), "") << "hidden by a popup until the next message";
}

TEST_F(Messages, ACollectTextFadesInRisesAndRemovesItself) {
    ui::Label* label = controller->SpawnCollectText({10, 20, 0}, "+5");
    ASSERT_NE(label, nullptr);
    eng::Node* panel = label->node().parent();
    const float startY = label->node().xform().localPosition().y;
    EXPECT_LT(label->alpha(), 0.5f) << "spawned transparent, fading in";
    advance(0.2, 0.02);
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    advance(0.5, 0.02);
    EXPECT_GT(label->node().xform().localPosition().y, startY + 10);
    const int children = controller->node().childCount();
    advance(0.8, 0.02);
    EXPECT_EQ(controller->node().childCount(), children - 1) << "the panel is gone before the rise completes";
    (void)panel;
}

// Without a menu scene nobody shows the messages: only the newest wait, in the order asked, each with
// its showing time, and the queue's room stays what it was once full (a game without a menu scene
// asked for a message at every power-up and grew the list for the whole session).
TEST(DetachedMessages, OnlyTheNewestWaitInOrderAndTheQueueKeepsItsRoom) {
    UIScreenController::ResetForTests();
    ASSERT_FALSE(UIScreenController::isInstanced());
    const int asked = 50;
    const void* room = nullptr;
    for (int i = 0; i < asked; ++i) {
        // Texts longer than a string holds in place: each keeps the room the oldest gave up.
        const std::string text = "a detached message, number " + std::to_string(i);
        if (i % 2 == 0)
            UIScreenController::QueueMessage(text, static_cast<float>(i), i % 3 == 0);
        else
            UIMessageHelper::Show(text, true, static_cast<float>(i), i % 3 == 0);
        if (i == 40) room = UIScreenController::detachedMessages.data();
    }
    const auto& waiting = UIScreenController::detachedMessages;
    ASSERT_EQ(waiting.size(), 32u);
    EXPECT_EQ(waiting.data(), room) << "the full queue is not grown again";
    for (std::size_t k = 0; k < waiting.size(); ++k) {
        const int i = asked - 32 + static_cast<int>(k);
        EXPECT_EQ(waiting[k],
                  (UIScreenController::DetachedMessage{"a detached message, number " + std::to_string(i),
                                                       static_cast<float>(i), i % 3 == 0}))
            << k;
    }
    UIScreenController::ResetForTests();
}

// A reset (each benchmark's fresh start) keeps the texts' room: the next message queued without a menu
// scene, the start tip in a race's frame, takes no heap block.
TEST(DetachedMessages, AResetKeepsTheTextsRoom) {
    UIScreenController::ResetForTests();
    const std::string text = "a message longer than a string holds in place";
    UIScreenController::QueueMessage(text, 1.0f, false);
    ASSERT_EQ(UIScreenController::detachedMessages.size(), 1u);
    const char* room = UIScreenController::detachedMessages[0].text.data();
    UIScreenController::ResetForTests();
    EXPECT_TRUE(UIScreenController::detachedMessages.empty());
    UIScreenController::QueueMessage(text, 2.0f, true);
    ASSERT_EQ(UIScreenController::detachedMessages.size(), 1u);
    EXPECT_EQ(UIScreenController::detachedMessages[0],
              (UIScreenController::DetachedMessage{text, 2.0f, true}));
    EXPECT_EQ(UIScreenController::detachedMessages[0].text.data(), room);
    UIScreenController::ResetForTests();
}

}  // namespace
