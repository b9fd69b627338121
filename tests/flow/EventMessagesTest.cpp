/*
 * Sends event messages through their static SendEventMessage methods and checks what listeners
 * receive: field values, calling order and filtering by class. Received registers a listener for
 * one message class and stores a copy of each message it gets. The checks follow the send directly
 * with no frame run in between, so they also require delivery to happen inside the send call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CombatEventDefine.h"
#include "model/PatchEventDefine.h"
#include "model/SceneEventDefine.h"
#include "model/UIEventDefine.h"
#include "model/UserEventDefine.h"

namespace tarnel {
namespace {

// Collects what one listener group received, as the class it was sent as.
template <typename T>
struct Received {
    // The listener captures this, so a Received object must stay where it was built and not be
    // copied or moved.
    Received() {
        group.AddListener<T>([this](const engine::IEventMessage& message) {
            // The listener is handed the base type; the cast fails if a message of another class
            // was routed here.
            const T* typed = dynamic_cast<const T*>(&message);
            ASSERT_NE(typed, nullptr);
            messages.push_back(*typed);
        });
    }
    std::vector<T> messages;
    // Declared last and so destroyed first, before the vector its listener writes to.
    engine::EventGroup group;
};

TEST(EventMessages, ListenerGetsTheFieldsInTheirArgumentOrder) {
    Received<UIEventDefine::Confirm> confirms;
    std::string pressed;
    UIEventDefine::Confirm::SendEventMessage(
        "是否进入下一层", [&](const std::string& name) { pressed = name; }, 2);
    ASSERT_EQ(confirms.messages.size(), 1u);
    EXPECT_EQ(confirms.messages[0].content, "是否进入下一层");
    EXPECT_EQ(confirms.messages[0].showButtonCount, 2);
    // The action travels inside the stored copy and still reaches the sender's lambda after the
    // send has returned.
    confirms.messages[0].buttonAction("Yes");
    EXPECT_EQ(pressed, "Yes");

    Received<UIEventDefine::OfflineReward> rewards;
    UIEventDefine::OfflineReward::SendEventMessage(3600, 250);
    ASSERT_EQ(rewards.messages.size(), 1u);
    EXPECT_EQ(rewards.messages[0].totalSeconds, 3600);
    EXPECT_EQ(rewards.messages[0].coins, 250);

    Received<PatchEventDefine::DownloadProgressUpdate> progress;
    // All four values differ, so swapped arguments would show. 5'000'000'000 does not fit in 32
    // bits, so the byte counts must stay 64 bits wide.
    PatchEventDefine::DownloadProgressUpdate::SendEventMessage(10, 3, 5'000'000'000, 1'000'000'000);
    ASSERT_EQ(progress.messages.size(), 1u);
    EXPECT_EQ(progress.messages[0].TotalDownloadCount, 10);
    EXPECT_EQ(progress.messages[0].CurrentDownloadCount, 3);
    EXPECT_EQ(progress.messages[0].TotalDownloadSizeBytes, 5'000'000'000);
    EXPECT_EQ(progress.messages[0].CurrentDownloadSizeBytes, 1'000'000'000);

    Received<PatchEventDefine::WebFileDownloadFailed> failures;
    PatchEventDefine::WebFileDownloadFailed::SendEventMessage("card.bundle", "timeout");
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(failures.messages[0].FileName, "card.bundle");
    EXPECT_EQ(failures.messages[0].Error, "timeout");

    Received<UIEventDefine::ChooseItem> choices;
    UIEventDefine::ChooseItem::SendEventMessage(UIEventDefine::ItemList(3));
    ASSERT_EQ(choices.messages.size(), 1u);
    EXPECT_EQ(choices.messages[0].itemList.size(), 3u);
}

TEST(EventMessages, NewestListenerRunsFirst) {
    std::vector<std::string> calls;
    // Two groups, so the order is checked across groups and not just within one.
    engine::EventGroup older, newer;
    older.AddListener<CombatEventDefine::GameOver>(
        [&](const engine::IEventMessage&) { calls.push_back("older"); });
    newer.AddListener<CombatEventDefine::GameOver>(
        [&](const engine::IEventMessage&) { calls.push_back("newer"); });
    CombatEventDefine::GameOver::SendEventMessage();
    EXPECT_EQ(calls, (std::vector<std::string>{"newer", "older"}));
}

TEST(EventMessages, ListenerForOneClassDoesNotGetAnother) {
    Received<SceneEventDefine::ChangeToGameScene> gameScene;
    Received<UserEventDefine::UserTryInitialize> retries;
    // These are siblings from the same outer classes as the awaited events, plus one unrelated
    // event; none may match.
    SceneEventDefine::ChangeToHomeScene::SendEventMessage();
    UserEventDefine::UserTryDownloadWebFiles::SendEventMessage();
    CombatEventDefine::ScoreChange::SendEventMessage(5);
    EXPECT_TRUE(gameScene.messages.empty());
    EXPECT_TRUE(retries.messages.empty());

    // Now the awaited events go out. Their arrival proves that the empty lists above came from
    // filtering and not from dead listeners.
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
    UserEventDefine::UserTryInitialize::SendEventMessage();
    EXPECT_EQ(gameScene.messages.size(), 1u);
    EXPECT_EQ(retries.messages.size(), 1u);
}

TEST(EventMessages, TipSentBeforeListenerRegisteredIsLost) {
    // Nothing is queued for later: a listener receives only what is sent after it registered.
    UIEventDefine::ShowTips::SendEventMessage("金币不足");
    Received<UIEventDefine::ShowTips> tips;
    EXPECT_TRUE(tips.messages.empty());
    UIEventDefine::ShowTips::SendEventMessage("强化失败");
    ASSERT_EQ(tips.messages.size(), 1u);
    EXPECT_EQ(tips.messages[0].content, "强化失败");
}

}  // namespace
}  // namespace tarnel
