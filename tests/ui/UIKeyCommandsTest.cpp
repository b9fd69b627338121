/*
 * Sends key presses to the root window and checks which confirmation they answer. Escape with no
 * popup open asks whether to quit; otherwise Enter takes the green button and Escape the cancel
 * button of the newest popup that is not already closing. `Ask` opens a confirmation and records
 * its answer, `Press` runs the frame that handles a key, and `OpenQuestions` lists what is still
 * waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "model/UIEventDefine.h"
#include "ui/UIConfirm.h"
#include "ui/UIKeyCommands.h"

namespace tarnel {
namespace {

using Confirm = UIEventDefine::Confirm;
using engine::Key;

class UIKeyCommandsTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The root window has to be ready, as it is what turns messages into popups.
        ASSERT_NE(OpenRoot(), nullptr);
        ASSERT_TRUE(root->IsReady());
    }
    // Input is shared between tests, so a quit request must not reach the next one.
    void TearDown() override { engine::Input::Get().Reset(); }

    void Press(Key key) {
        engine::Input::Get().PressKey(key);
        game.Frames(1);
    }
    // Confirmations still open, bottom to top, by their question.
    std::vector<std::string> OpenQuestions() {
        std::vector<std::string> questions;
        // Shown still returns popups that are shrinking away, hence the check for hiding.
        for (UIConfirm* confirm : Shown<UIConfirm>())
            if (!confirm->IsHiding()) questions.push_back(confirm->text->GetText());
        return questions;
    }
    void Ask(const std::string& question, int buttons) {
        // The question is captured by value because the answer comes after Ask has returned.
        Confirm::SendEventMessage(
            question,
            [this, question](const std::string& b) { answers.push_back(question + ":" + b); },
            buttons);
        game.Frames(1);
    }
    std::vector<std::string> answers;
};

TEST_F(UIKeyCommandsTest, EscapeOnTheBoardAsksToQuitAndEnterConfirms) {
    Press(Key::Escape);
    ASSERT_EQ(OpenQuestions(), std::vector<std::string>{UIKeyCommands::QuitQuestion});
    EXPECT_FALSE(engine::Input::Get().QuitRequested());
    Press(Key::Enter);
    EXPECT_TRUE(engine::Input::Get().QuitRequested());
}

TEST_F(UIKeyCommandsTest, EscapeOnTheQuitQuestionKeepsPlaying) {
    Press(Key::Escape);
    Press(Key::Escape);
    EXPECT_TRUE(OpenQuestions().empty());
    // Leaves time for a quit that would come late.
    game.Seconds(1);
    EXPECT_FALSE(engine::Input::Get().QuitRequested());
    // And the board is on top again: the next Escape asks again.
    Press(Key::Escape);
    EXPECT_EQ(OpenQuestions().size(), 1u);
}

TEST_F(UIKeyCommandsTest, KeysAnswerOnlyTheNewestPopupAndThenTheOneBeneath) {
    Ask("older", 2);
    Ask("newer", 2);
    Press(Key::Enter);
    EXPECT_EQ(answers, std::vector<std::string>{"newer:GreenButton"});
    // The newer one is still shrinking away; the keys already reach the older.
    Press(Key::Escape);
    EXPECT_EQ(answers, (std::vector<std::string>{"newer:GreenButton", "older:CancelButton"}));
    EXPECT_TRUE(OpenQuestions().empty());
}

TEST_F(UIKeyCommandsTest, APopupWithoutAWayBackIsNotClosedByEscape) {
    // With one button shown there is no cancel button for Escape to press.
    Ask("acknowledge", 1);
    Press(Key::Escape);
    EXPECT_EQ(OpenQuestions(), std::vector<std::string>{"acknowledge"});
    EXPECT_TRUE(answers.empty());
    Press(Key::Enter);
    EXPECT_EQ(answers, std::vector<std::string>{"acknowledge:GreenButton"});
}

}  // namespace
}  // namespace tarnel
