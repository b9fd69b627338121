// The start-up window on its own: its texts, its progress bar and its boxes.
#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

#include "../../GameHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/patch/PatchManager.h"
#include "flow/patch/PatchWindow.h"
#include "model/PatchEventDefine.h"
#include "model/UIEventDefine.h"
#include "model/UserEventDefine.h"

namespace tarnel {
namespace {

using Patch = PatchEventDefine;
using User = UserEventDefine;

class PatchWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The harness is a member, so the game already exists when the window is created here.
        window = PatchWindow::Instantiate();
        ASSERT_NE(window, nullptr);
        // Builds one listener per message class. The type is captured by value because the
        // listener outlives this call; each arrival adds one entry to retries, so both the kind
        // and the number of messages can be checked.
        auto record = [this](std::type_index type) {
            return [this, type](const engine::IEventMessage&) { retries.push_back(type); };
        };
        _events.AddListener<User::UserTryInitialize>(record(typeid(User::UserTryInitialize)));
        _events.AddListener<User::UserBeginDownloadWebFiles>(
            record(typeid(User::UserBeginDownloadWebFiles)));
        _events.AddListener<User::UserTryUpdatePackageVersion>(
            record(typeid(User::UserTryUpdatePackageVersion)));
        _events.AddListener<User::UserTryUpdatePatchManifest>(
            record(typeid(User::UserTryUpdatePatchManifest)));
        _events.AddListener<User::UserTryDownloadWebFiles>(
            record(typeid(User::UserTryDownloadWebFiles)));
    }
    // The order is that of the window's own list, not the drawing order. The pointers refer to
    // boxes the window owns and stay usable after a press, since a dismissed box is hidden and
    // kept.
    std::vector<const PatchWindow::MessageBox*> ShownBoxes() const {
        std::vector<const PatchWindow::MessageBox*> shown;
        for (const auto& box : window->MessageBoxes())
            if (box->node && box->node->ActiveSelf()) shown.push_back(box.get());
        return shown;
    }

    testing::GameHarness game;
    // Not owned by the fixture, which never deletes it.
    PatchWindow* window = nullptr;
    std::vector<std::type_index> retries;

  private:
    engine::EventGroup _events;
};

TEST_F(PatchWindowTest, StartsWithItsGreetingAndAHiddenTemplate) {
    EXPECT_EQ(window->Tips()->GetText(), "Initializing the game world !");
    // The template node exists in the window but is inactive, and it is not counted among
    // MessageBoxes, which fills only when a message needs a box.
    EXPECT_FALSE(window->GetNode()->Find("UIWindow/MessgeBox")->ActiveSelf());
    EXPECT_TRUE(window->MessageBoxes().empty());
    Patch::PatchStatesChange::SendEventMessage("更新资源清单！");
    EXPECT_EQ(window->Tips()->GetText(), "更新资源清单！");
}

TEST_F(PatchWindowTest, TheFoundFilesBoxShowsTheSizeWithOneDecimalAndAtLeastATenth) {
    // A megabyte is 1048576 bytes here: 1572864 / 1048576 = 1.5. The first row is about 0.01 MB
    // and would round to 0.0, but the text shows the floor of 0.1, as it does for zero bytes.
    const std::vector<std::pair<int64_t, std::string>> sizes{
        {10486, "0.1"},  // 0.01 MB
        {0, "0.1"},
        {1572864, "1.5"},
        {5 * 1048576, "5.0"},
    };
    for (const auto& [bytes, shown] : sizes) {
        Patch::FoundUpdateFiles::SendEventMessage(3, bytes);
        auto boxes = ShownBoxes();
        // Exactly one box per round, because the press at the end of the previous round hid the
        // last one. Without that press the second round would find two.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->content->GetText(),
                  "Found update patch files, Total count 3 Total szie " + shown + "MB");
        boxes[0]->ok->Press();
    }
    // Four presses give four messages, so no press is lost or sent twice.
    EXPECT_EQ(retries.size(), sizes.size());
    EXPECT_EQ(retries.front(), std::type_index(typeid(User::UserBeginDownloadWebFiles)));
}

TEST_F(PatchWindowTest, ProgressMovesTheBarByCountAndShowsCountsAndMegabytes) {
    // The arguments are the total and finished counts, then the total and finished bytes, while
    // the text puts the finished figure first. One file of four gives 0.25, and 524288 bytes are
    // 0.5 MB.
    Patch::DownloadProgressUpdate::SendEventMessage(4, 1, 2 * 1048576, 524288);
    EXPECT_FLOAT_EQ(window->ProgressSlider()->Value(), 0.25f);
    EXPECT_EQ(window->Tips()->GetText(), "1/4 0.5MB/2.0MB");
    // Small amounts have no floor here: a few bytes are 0.0 MB.
    Patch::DownloadProgressUpdate::SendEventMessage(4, 4, 2000, 2000);
    EXPECT_FLOAT_EQ(window->ProgressSlider()->Value(), 1.0f);
    EXPECT_EQ(window->Tips()->GetText(), "4/4 0.0MB/0.0MB");
}

TEST_F(PatchWindowTest, EachFailureShowsItsTextAndItsButtonSendsItsRetry) {
    // Ties a failure message to the text it must show and to the one message its button must send
    // back.
    struct Case {
        std::function<void()> send;
        std::string text;
        std::type_index retry;
    };
    // The first three senders take no arguments and are stored directly. The download failure
    // needs a file name and an error, so a lambda supplies them; only the file name appears in the
    // expected text.
    const std::vector<Case> cases{
        {Patch::InitializeFailed::SendEventMessage, "Failed to initialize package !",
         typeid(User::UserTryInitialize)},
        {Patch::PackageVersionUpdateFailed::SendEventMessage,
         "Failed to update static version, please check the network status.",
         typeid(User::UserTryUpdatePackageVersion)},
        {Patch::PatchManifestUpdateFailed::SendEventMessage,
         "Failed to update patch manifest, please check the network status.",
         typeid(User::UserTryUpdatePatchManifest)},
        {[] { Patch::WebFileDownloadFailed::SendEventMessage("config/items.json", "timeout"); },
         "Failed to download file : config/items.json", typeid(User::UserTryDownloadWebFiles)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case so that the comparison below sees this press alone.
        retries.clear();
        c.send();
        auto boxes = ShownBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->content->GetText(), c.text);
        boxes[0]->ok->Press();
        // Comparing whole lists also rules out a second or a different message from the same
        // press.
        EXPECT_EQ(retries, std::vector<std::type_index>{c.retry});
        EXPECT_TRUE(ShownBoxes().empty());
        // The text is cleared on dismissal, so a reused box does not start with the previous
        // failure's words.
        EXPECT_EQ(boxes[0]->content->GetText(), "");
    }
    // One box served every failure: each was dismissed before the next.
    EXPECT_EQ(window->MessageBoxes().size(), 1u);
}

TEST_F(PatchWindowTest, TwoFailuresShowTwoBoxesOnlyWhileTheFirstIsOpen) {
    Patch::PackageVersionUpdateFailed::SendEventMessage();
    Patch::PatchManifestUpdateFailed::SendEventMessage();
    auto boxes = ShownBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The later box is drawn on top.
    EXPECT_GT(boxes[1]->node->SiblingIndex(), boxes[0]->node->SiblingIndex());

    // Closing the older box frees it while the newer one stays open, so the next failure has a box
    // to take over.
    boxes[0]->ok->Press();
    Patch::InitializeFailed::SendEventMessage();
    // Still two: the freed box at index 0 now carries the new text, and no third was made.
    EXPECT_EQ(window->MessageBoxes().size(), 2u);
    EXPECT_EQ(window->MessageBoxes()[0]->content->GetText(), "Failed to initialize package !");
    // A reused box also moves to the front. Left at its old place it would be drawn beneath the
    // box that is still open.
    EXPECT_GT(boxes[0]->node->SiblingIndex(), boxes[1]->node->SiblingIndex());
}

TEST(PatchManagerMessages, AMessageOtherThanTheRetriesIsAnError) {
    testing::GameHarness game;
    PatchManager manager;
    UIEventDefine::ShowTips tips;
    try {
        // Handed straight to the handler, without going through the event bus, so the exception
        // reaches this test.
        manager.OnHandleEventMessage(tips);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        // The error text must name the class of the unexpected message. An exception not derived
        // from logic_error would not be caught here and would fail the test.
        EXPECT_NE(std::string(error.what()).find("ShowTips"), std::string::npos);
    }
}

TEST(PatchManagerAddress, ThePlatformFolderAndVersionAreJoinedToTheServerPath) {
    // A server path with or without a final slash gives the same address, with exactly one slash
    // at the join. A path that ends in an open query parameter gets no slash, since that would
    // become part of the parameter's value.
    const std::vector<std::pair<std::string, std::string>> joins{
        {"http://127.0.0.1:8000/", "http://127.0.0.1:8000/PC/DefaultPackage/Demo"},
        {"http://127.0.0.1:8000", "http://127.0.0.1:8000/PC/DefaultPackage/Demo"},
        {"https://cdn.example/entry/?path=",
         "https://cdn.example/entry/?path=PC/DefaultPackage/Demo"},
    };
    for (const auto& [server, address] : joins) {
        // Each address gets its own game and manager, so Run is called once per manager.
        testing::GameHarness game;
        auto* manager = engine::ModuleRegistry::CreateModule<PatchManager>();
        manager->Run(engine::PlayMode::Host, server, "Demo", "SceneEnter");
        EXPECT_EQ(manager->HostAddress(), address);
    }
}

}  // namespace
}  // namespace tarnel
