/*
 * Exercises signals, buttons, toggle groups, sliders and dropdowns on real nodes in the scene tree
 * held by the SceneManager singleton. Because that tree is global, the fixture resets it before
 * and after a test and hangs test nodes under a new "Canvas" root. Some tests call a control
 * directly through Press, Click or SetValue, while others send a world point through
 * DispatchClick, so that layout and draw order count too. Listeners write into local vectors or
 * counters, which show what was notified and in what order. Destroy takes full effect at
 * FlushDestroyed, so tests that look for vanished nodes flush first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::Get().Reset();
        root = SceneManager::Get().Active().CreateRoot("Canvas");
    }
    void TearDown() override { SceneManager::Get().Reset(); }

    // A node's rectangle is centred on its position, so a 200 wide node at the origin spans x from
    // -100 to 100. Click points in these tests are worked out from that.
    Node* Sized(const std::string& name, Vec2 size, Node* parent = nullptr) {
        Node* node = (parent ? parent : root)->CreateChild(name);
        node->SetSize(size);
        return node;
    }

    Node* root = nullptr;
};

TEST(Signal, CallsListenersInOrderAndSkipsOnesRemovedMeanwhile) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // Captured by reference, because the id is not known until the second listener is added below,
    // after the first lambda already exists.
    Signal<int>::ListenerId second = 0;
    signal.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.RemoveListener(second);
        // A listener added during Invoke must wait for the next round, so "added" does not appear
        // after Invoke(7).
        signal.AddListener([&](int) { calls.push_back("added"); });
    });
    second = signal.AddListener([&](int) { calls.push_back("second"); });
    signal.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7"}));
    // Two were registered, one was removed and one was added, which leaves the first and the added
    // one.
    EXPECT_EQ(signal.ListenerCount(), 2u);
    signal.RemoveAllListeners();
    signal.Invoke(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ControlsTest, ButtonPressesOnlyWhileInteractableAndSqueezesBack) {
    Node* node = Sized("Button", {100, 50});
    auto* button = node->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->Press();
    EXPECT_EQ(clicks, 1);

    // At 0.06 s the squeeze is under way, with the scale below 1 but not under 0.95. After a
    // further 0.1 s it must be back at exactly 1, with no drift left behind.
    SceneManager::Get().Update(0.06f);
    EXPECT_LT(node->LocalScale().x, 1);
    EXPECT_GE(node->LocalScale().x, 0.95f);
    SceneManager::Get().Update(0.1f);
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));

    button->interactable = false;
    button->Press();
    node->SetActive(false);
    // Interactable is restored before the second press so that the inactive node alone can be what
    // stops it. The two conditions are thus checked separately, and the count stays at 1.
    button->interactable = true;
    button->Press();
    EXPECT_EQ(clicks, 1);
}

// The same index in toggles and marks refers to one toggle and its checkmark. The events list
// stays empty until a test adds listeners that fill it.
struct GroupFixture {
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<Node*> marks;
    std::vector<std::string> events;
};

GroupFixture MakeGroup(Node* root, bool allowSwitchOff) {
    GroupFixture f;
    f.group = root->AddComponent<ToggleGroup>();
    // Set before any toggle joins, so the group applies the right rule from the start. With false,
    // toggle 0 is already on when the test first looks; with true, none is.
    f.group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
        Node* node = root->CreateChild("Toggle" + std::to_string(i));
        auto* toggle = node->AddComponent<Toggle>();
        f.marks.push_back(node->CreateChild("Checkmark"));
        toggle->SetGraphic(f.marks.back());
        toggle->SetGroup(f.group);
        f.toggles.push_back(toggle);
    }
    return f;
}

std::vector<bool> States(const GroupFixture& f) {
    std::vector<bool> on;
    for (Toggle* t : f.toggles) on.push_back(t->IsOn());
    return on;
}

TEST_F(ControlsTest, AStrictToggleGroupKeepsExactlyOneOn) {
    GroupFixture f = MakeGroup(root, false);
    // Listeners are added after the group is built, so the initial selection of toggle 0 is not
    // recorded. The index is captured by value because the loop variable changes and then goes
    // away.
    for (int i = 0; i < 3; ++i)
        f.toggles[i]->onValueChanged.AddListener(
            [&f, i](bool on) { f.events.push_back(std::to_string(i) + (on ? " on" : " off")); });
    EXPECT_EQ(States(f), (std::vector<bool>{true, false, false}));

    f.toggles[2]->Click({});
    EXPECT_EQ(States(f), (std::vector<bool>{false, false, true}));
    // The toggle losing its place reports first, so a listener never hears of two toggles being on
    // at once.
    EXPECT_EQ(f.events, (std::vector<std::string>{"0 off", "2 on"}));
    EXPECT_FALSE(f.marks[0]->ActiveSelf());
    EXPECT_TRUE(f.marks[2]->ActiveSelf());

    // Neither a click nor SetIsOn(false) may clear the last toggle that is on in a strict group.
    // The refusal is silent: no event is sent.
    f.events.clear();
    f.toggles[2]->Click({});
    f.toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(f), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(f.events.empty());

    // This call may leave a strict group with none on, which a click cannot do. It still notifies,
    // and it must leave allowSwitchOff as it was.
    f.group->SetAllTogglesOff();
    EXPECT_FALSE(f.group->AnyTogglesOn());
    EXPECT_EQ(f.events, (std::vector<std::string>{"2 off"}));
    EXPECT_FALSE(f.group->allowSwitchOff);
}

TEST_F(ControlsTest, AToggleGroupWithSwitchOffMayHaveNoneOn) {
    GroupFixture f = MakeGroup(root, true);
    EXPECT_FALSE(f.group->AnyTogglesOn());
    f.toggles[1]->Click({});
    // Allowing none does not allow several: turning toggle 0 on from code still turns toggle 1
    // off. The click that follows then clears toggle 0, which a strict group would refuse.
    f.toggles[0]->SetIsOn(true);
    EXPECT_EQ(States(f), (std::vector<bool>{true, false, false}));
    f.toggles[0]->Click({});
    EXPECT_FALSE(f.group->AnyTogglesOn());
}

TEST_F(ControlsTest, ADestroyedToggleLeavesItsGroup) {
    GroupFixture f = MakeGroup(root, false);
    Node* first = f.toggles[0]->GetNode();
    first->Destroy();
    // The group holds pointers to its toggles, so it has to drop the destroyed one. The fixture's
    // own list still has three entries, so States(f) must not be used after this point.
    SceneManager::Get().FlushDestroyed();
    EXPECT_EQ(f.group->Toggles().size(), 2u);
}

struct SliderCase {
    bool wholeNumbers;
    float input, expected;
};

TEST_F(ControlsTest, SliderClampsAndRoundsItsValue) {
    // The range is 2 to 10, so -5 becomes 2 and both 15 and 99 become 10. Whole numbers round to
    // the nearest, not down: 3.4 gives 3 but 3.6 gives 4.
    const SliderCase cases[] = {
        {false, -5, 2},  {false, 15, 10}, {false, 3.4f, 3.4f},
        {true, 3.4f, 3}, {true, 3.6f, 4}, {true, 99, 10},
    };
    for (const auto& c : cases) {
        auto* slider = Sized("Slider", {200, 20})->AddComponent<Slider>();
        slider->minValue = 2;
        slider->maxValue = 10;
        slider->wholeNumbers = c.wholeNumbers;
        slider->SetValue(c.input);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.input;
    }
}

TEST_F(ControlsTest, SliderFillAndClicksFollowTheValue) {
    Node* node = Sized("Slider", {200, 20});
    auto* slider = node->AddComponent<Slider>();
    slider->maxValue = 10;
    Node* bar = Sized("Fill", {200, 20}, node);
    auto* fill = bar->AddComponent<Image>();
    Node* plain = Sized("Plain", {200, 20}, node);
    slider->SetFillRect(bar);
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    slider->SetValue(2.5f);
    // With the default minimum of 0, a value of 2.5 out of 10 fills a quarter of the bar.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    // Setting the value it already has must not notify again, so changes keeps a single entry.
    slider->SetValue(2.5f);
    EXPECT_EQ(changes, (std::vector<float>{2.5f}));

    // Without an Image the fill's width follows.
    slider->SetFillRect(plain);
    // The silent setter skips listeners but still updates the fill: 5 of 10 gives half of the 200
    // width.
    slider->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(plain->Size().x, 100);

    fill->raycastTarget = false;  // the fill sits above; let the click reach the slider
    // The slider spans -100 to 100, so x = 50 lies 150 / 200 = 0.75 of the way along, which is 7.5
    // of 10. Unlike the silent set above, a click notifies.
    EXPECT_TRUE(DispatchClick({50, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    EXPECT_EQ(changes.back(), 7.5f);
}

class DropdownTest : public ControlsTest {
  protected:
    void SetUp() override {
        // Must run first, since it creates the root that Sized uses as the default parent.
        ControlsTest::SetUp();
        Node* node = Sized("Dropdown", {300, 80});
        dropdown = node->AddComponent<Dropdown>();
        dropdown->options = {"关闭", "普通的", "稀有的"};
        dropdown->captionText = Sized("Label", {300, 80}, node)->AddComponent<Text>();
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        Node* other = Sized("Elsewhere", {100, 100});
        // Spans y from 550 to 650, well clear of the dropdown's -40 to 40, so a click at {0, 600}
        // can land here and not on the dropdown.
        other->SetLocalPosition({0, 600, 0});
        other->AddComponent<Button>()->onClick.AddListener([this] { ++elsewhereClicks; });
    }

    // Needs an open list, because the result of ListNode() is used unchecked. Items are numbered
    // from zero. A failed ASSERT leaves this helper only, and the calling test runs on.
    void ClickItem(int index) {
        Node* item = dropdown->ListNode()->Find("Item " + std::to_string(index));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(DispatchClick(RectWorldCenter(*item)));
    }

    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
    int elsewhereClicks = 0;
};

TEST_F(DropdownTest, SetValueClampsAndShowsTheCaption) {
    dropdown->SetValue(2);
    EXPECT_EQ(dropdown->captionText->GetText(), "稀有的");
    // 9 is clamped to 2, the last index, which is already selected, so nothing is notified. The
    // silent set to 0 changes the caption without a notification, which leaves 2 as the one
    // recorded change.
    dropdown->SetValue(9);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->captionText->GetText(), "关闭");
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(DropdownTest, ClickingAnOptionSelectsItAndCloses) {
    EXPECT_TRUE(DispatchClick({0, 0}));
    ASSERT_TRUE(dropdown->IsExpanded());
    Node* list = dropdown->ListNode();
    EXPECT_EQ(list, root->Child(root->ChildCount() - 1));  // drawn above the rest
    EXPECT_EQ(list->ChildCount(), 3u);
    EXPECT_EQ(list->Find("Item 1/Item Label")->GetComponent<Text>()->GetText(), "普通的");

    ClickItem(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->captionText->GetText(), "普通的");
    EXPECT_EQ(changes, std::vector<int>{1});
    // The dropdown counts as closed at once, but its list node is looked up by name only after the
    // flush has removed it.
    SceneManager::Get().FlushDestroyed();
    EXPECT_EQ(root->Find("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, ClickingElsewhereClosesWithoutReachingWhatIsBelow) {
    dropdown->Show();
    // The click counts as handled although no button fires: the blocker takes it, closes the list
    // and leaves the value alone.
    EXPECT_TRUE(DispatchClick({0, 600}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(elsewhereClicks, 0);
    EXPECT_TRUE(changes.empty());

    dropdown->Show();
    EXPECT_TRUE(DispatchClick({0, 0}));  // the dropdown itself lies under the blocker too
    EXPECT_FALSE(dropdown->IsExpanded());
    // There was no flush since the list closed, so closing must stop the blocker from taking
    // clicks immediately, not at the next flush.
    EXPECT_TRUE(DispatchClick({0, 600}));
    EXPECT_EQ(elsewhereClicks, 1);
}

TEST_F(DropdownTest, TheOpenListGoesAwayWithTheDropdown) {
    // The open list is a child of the root, not of the dropdown, so destroying the dropdown's node
    // does not remove it by way of the tree. The dropdown has to clean it up itself, or a leftover
    // blocker would swallow the click below.
    dropdown->Show();
    dropdown->GetNode()->Destroy();
    SceneManager::Get().FlushDestroyed();
    EXPECT_EQ(root->Find("Dropdown List"), nullptr);
    EXPECT_EQ(root->Find("Blocker"), nullptr);
    EXPECT_TRUE(DispatchClick({0, 600}));
    EXPECT_EQ(elsewhereClicks, 1);
}

}  // namespace
}  // namespace engine
