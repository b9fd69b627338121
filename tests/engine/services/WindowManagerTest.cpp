/*
 * Opens, updates and closes recording windows under a desktop node and checks in which frame each
 * step happens. OpenWindowAsync returns a task that needs a later frame to build a window, so
 * tests drive it with Frame or OpenNow. Refreshing an open window and marking a closed one as
 * destroyed happen at once. The windows write to one shared list of hooks. SetUp registers the
 * prefabs and then gives the manager its root.
 */
#include "engine/services/WindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"

namespace engine {
namespace {

// Outlives each test, so SetUp empties it.
std::vector<std::string> hooks;

// The tag makes each window a type of its own, which is how the manager tells them apart, and also
// starts its lines in hooks.
template <char Tag>
struct TestWindow : UIWindow {
    void OnWindowCreate() override { hooks.push_back(Name() + ".create"); }
    void OnWindowRefresh() override { hooks.push_back(Name() + ".refresh"); }
    void OnWindowUpdate() override { hooks.push_back(Name() + ".update"); }
    void OnWindowDestroy() override { hooks.push_back(Name() + ".destroy"); }
    static std::string Name() { return std::string(1, Tag); }
};
using UIFirst = TestWindow<'a'>;
using UISecond = TestWindow<'b'>;

class WindowManagerTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        hooks.clear();
        Register<UIFirst>("UIFirst");
        Register<UISecond>("UISecond");
        // A prefab without a window component, for the opening that loads but cannot succeed.
        PrefabRegistry::Get().RegisterPrefab("UIPlain",
                                             [] { return std::make_unique<Node>("Plain"); });
        desktop = SceneManager::Get().Active().CreateRoot("Desktop");
        windows.Initialize(desktop);
    }
    template <typename T>
    static void Register(const std::string& location) {
        // The location is copied into the lambda, which runs long after the reference passed in
        // may have ended.
        PrefabRegistry::Get().RegisterPrefab(location, [location] {
            auto node = std::make_unique<Node>(location);
            node->AddComponent<T>();
            return node;
        });
    }
    // Opens and runs frames until the opening completes.
    template <typename T>
    T* OpenNow(const std::string& location, std::any userData = {}) {
        Task<T*> opening = windows.OpenWindowAsync<T>(location, std::move(userData));
        // Three frames at most, so an opening that never completes fails the test and does not
        // hang it.
        for (int i = 0; i < 3 && !opening.IsDone(); ++i) Frame();
        EXPECT_TRUE(opening.IsDone());
        return opening.IsDone() ? opening.Result() : nullptr;
    }

    WindowManager& windows = WindowManager::Get();
    Node* desktop = nullptr;
};

TEST_F(WindowManagerTest, OpeningBuildsTheWindowInALaterFrameUnderTheRoot) {
    Task<UIFirst*> opening = windows.OpenWindowAsync<UIFirst>("UIFirst", 5);
    EXPECT_FALSE(opening.IsDone());
    EXPECT_FALSE(windows.IsOpen<UIFirst>());
    Frame();
    ASSERT_TRUE(opening.IsDone());
    UIFirst* window = opening.Result();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetNode()->Parent(), desktop);
    EXPECT_EQ(std::any_cast<int>(window->UserData()), 5);
    // UIFirst is only an alias, so the name comes from the template behind it.
    EXPECT_NE(window->WindowName().find("TestWindow"), std::string::npos);
    EXPECT_EQ(windows.GetWindow<UIFirst>(), window);
    // No update yet: Frame updates the windows before it ticks the scheduler, and the window is
    // built after that point.
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.create"}));
}

TEST_F(WindowManagerTest, OpeningAnOpenWindowRefreshesItAndBringsItToTheTop) {
    UIFirst* first = OpenNow<UIFirst>("UIFirst", 1);
    OpenNow<UISecond>("UISecond");
    hooks.clear();
    EXPECT_EQ(OpenNow<UIFirst>("UIFirst", 2), first);
    EXPECT_EQ(std::any_cast<int>(first->UserData()), 2);
    // The last child is the top one. The second window held that place until the first was opened
    // again.
    EXPECT_EQ(desktop->Child(desktop->ChildCount() - 1), first->GetNode());
    EXPECT_EQ(desktop->ChildCount(), 2u);
    // The refresh happens at once; the frames run afterwards update both, bottom first.
    ASSERT_GE(hooks.size(), 1u);
    EXPECT_EQ(hooks[0], "a.refresh");
}

TEST_F(WindowManagerTest, OpenWindowsUpdateEveryFrameUntilClosed) {
    OpenNow<UIFirst>("UIFirst");
    hooks.clear();
    Frames(2);
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.update", "a.update"}));
    hooks.clear();
    // The node is fetched before closing, as GetWindow gives null afterwards. It can still be
    // asked whether it is destroyed, because its removal waits for the end of the frame.
    Node* node = windows.GetWindow<UIFirst>()->GetNode();
    windows.CloseWindow<UIFirst>();
    EXPECT_TRUE(node->IsDestroyed());
    EXPECT_FALSE(windows.IsOpen<UIFirst>());
    EXPECT_EQ(windows.GetWindow<UIFirst>(), nullptr);
    Frames(2);
    // The closed window gets no further update, only its destroy hook.
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.destroy"}));
    EXPECT_EQ(desktop->ChildCount(), 0u);
}

TEST_F(WindowManagerTest, TwoOpeningsInOneFrameBuildOneWindow) {
    Task<UIFirst*> first = windows.OpenWindowAsync<UIFirst>("UIFirst", 1);
    // Starts before the first opening has built anything. The second then acts as a reopening:
    // same window, one refresh, and its own user data of 2.
    Task<UIFirst*> second = windows.OpenWindowAsync<UIFirst>("UIFirst", 2);
    Frames(2);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(desktop->ChildCount(), 1u);
    EXPECT_EQ(std::any_cast<int>(first.Result()->UserData()), 2);
    // Updates depend on how many frames ran, so they are taken out before the order is compared.
    std::erase(hooks, "a.update");
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.create", "a.refresh"}));
}

TEST_F(WindowManagerTest, FailedOpeningsCompleteWithNullAndOneErrorLine) {
    EXPECT_EQ(OpenNow<UIFirst>("UIMissing"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UIMissing"), std::string::npos);
    errors.clear();
    EXPECT_EQ(OpenNow<UIFirst>("UIPlain"), nullptr) << "the prefab has no UIFirst";
    EXPECT_EQ(errors.size(), 1u);
    // Lets the end of the frame remove whatever the failed opening built, so that no child may be
    // left.
    Frame();
    EXPECT_EQ(desktop->ChildCount(), 0u);
}

TEST_F(WindowManagerTest, AWindowClosedWhileLoadingIsNeverBuilt) {
    Task<UIFirst*> opening = windows.OpenWindowAsync<UIFirst>("UIFirst");
    windows.CloseWindow<UIFirst>();
    Frames(2);
    // A cancelled opening still completes, with null, so a routine awaiting it is not left
    // hanging.
    ASSERT_TRUE(opening.IsDone());
    EXPECT_EQ(opening.Result(), nullptr);
    EXPECT_EQ(desktop->ChildCount(), 0u);
    EXPECT_TRUE(hooks.empty());
}

// Awaited the way the game's step routines do, with temporaries in the co_await.
TEST_F(WindowManagerTest, AStepRoutineAwaitsAnOpeningAndASceneLoad) {
    PrefabRegistry::Get().RegisterScene("Card_Main", [](Scene&) {});
    // The routine loads another scene, which would otherwise take the desktop and its windows
    // along.
    SceneManager::Get().DontDestroyOnLoad(desktop);
    bool done = false;
    // The flag is passed as a parameter, not captured: a coroutine's captures live in the lambda
    // object, which here is a temporary gone after this statement, while the reference is kept in
    // the coroutine and done outlives it.
    ModuleRegistry::StartStepRoutine([](bool& finished) -> Task<void> {
        co_await WindowManager::Get().OpenWindowAsync<UIFirst>("UIFirst", std::string("data"));
        co_await AssetService::Get().LoadSceneAsync("Card_Main");
        WindowManager::Get().CloseWindow<UIFirst>();
        finished = true;
    }(done));
    Frames(3);
    EXPECT_TRUE(done);
    std::erase(hooks, "a.update");
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.create", "a.destroy"}));
}

}  // namespace
}  // namespace engine
