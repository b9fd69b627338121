/*
 * Loads sprites, prefabs and scenes by location and checks when each load completes and what its
 * handle then gives. SetUp registers one of each kind, so the tests need no files. Loads are asked
 * for first and finish only when a later frame or scheduler tick runs, which is why most tests
 * check the state on both sides of Frame().
 */
#include "engine/services/AssetService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ServicesFixture.h"

namespace engine {
namespace {

class AssetServiceTest : public ServicesTest {
  protected:
    // The base set-up runs first. Hero is then a sprite, UICanvas a prefab and Card_Main a scene,
    // names the tests below rely on.
    void SetUp() override {
        ServicesTest::SetUp();
        assets.Initialize();
        ASSERT_TRUE(SpriteCatalog::Get().LoadFromJson(R"({"Hero": {"emoji": "x"}})"));
        PrefabRegistry::Get().RegisterPrefab("UICanvas", [] {
            auto canvas = std::make_unique<Node>("UICanvas");
            canvas->CreateChild("Desktop");
            return canvas;
        });
        PrefabRegistry::Get().RegisterScene("Card_Main",
                                            [](Scene& scene) { scene.CreateRoot("Board"); });
    }
    AssetService& assets = AssetService::Get();
};

TEST_F(AssetServiceTest, ASpriteLoadCompletesInALaterFrame) {
    AssetHandle handle = assets.LoadAssetAsync("Hero");
    std::string seen;
    // The lambda captures nothing on purpose: its closure dies at the end of this statement, while
    // parameters live in the coroutine's own frame. The output string is a reference and must
    // outlive the task.
    Task<void> waiting = [](AssetHandle h, std::string& out) -> Task<void> {
        co_await h;
        out = h.GetSprite().Location();
    }(handle, seen);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_FALSE(waiting.IsDone());
    Frame();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_EQ(seen, "Hero");
    // A released handle gives an empty sprite.
    handle.Release();
    EXPECT_FALSE(handle.GetSprite().def);
}

// The task awaiting a load goes on exactly when the load says it is done:
// not at a tick of the time it was asked at, at the first tick after it.
TEST_F(AssetServiceTest, AnAwaitedLoadResumesAtTheFirstTickItIsDoneAt) {
    Scheduler& scheduler = Scheduler::Get();
    const double asked = scheduler.Now();
    AssetHandle handle = assets.LoadAssetAsync("Hero");
    bool resumed = false;
    Task<void> waiting = [](AssetHandle h, bool& out) -> Task<void> {
        co_await h;
        out = true;
    }(handle, resumed);
    scheduler.Tick(asked);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_FALSE(resumed);
    // The due time must lie after the asking time, or a loop sleeping until then would wake to a
    // tick that completes nothing.
    EXPECT_GT(scheduler.NextDueTime(), asked);
    // The smallest double above the asking time, so any extra delay in the load would fail here.
    scheduler.Tick(std::nextafter(asked, 1e300));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(resumed);
}

TEST_F(AssetServiceTest, APrefabInstantiatesUnderAParentOrAsASceneRoot) {
    AssetHandle handle = assets.LoadAssetAsync("UICanvas");
    Frame();
    // With no parent, the new node becomes a root of the active scene; the same handle can then
    // make a second copy below it.
    Node* root = handle.InstantiateSync();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(SceneManager::Get().Active().FindRoot("UICanvas"), root);
    EXPECT_NE(root->Find("Desktop"), nullptr);
    Node* child = handle.InstantiateSync(root);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), root);
    EXPECT_FALSE(handle.GetSprite().def) << "a prefab is no picture";
    handle.Release();
    EXPECT_EQ(handle.InstantiateSync(), nullptr);
    // One line for the whole test: asking a prefab for a sprite and instantiating a released
    // handle cannot both report.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AssetServiceTest, AnUnknownAssetCompletesEmptyWithOneLinePerLocation) {
    AssetHandle first = assets.LoadAssetAsync("Nowhere");
    AssetHandle second = assets.LoadAssetAsync("Nowhere");
    // A failed load still completes, so a task awaiting it would not wait for ever.
    Frame();
    EXPECT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_FALSE(second.GetSprite().def);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AssetServiceTest, LoadingASceneReplacesTheCurrentOneInALaterFrame) {
    Node* old = SceneManager::Get().Active().CreateRoot("Old");
    // The handle turns false once its node is destroyed; the raw pointer could not tell that after
    // the scene change.
    NodeHandle oldHandle = old->Handle();
    Task<bool> loading = assets.LoadSceneAsync("Card_Main");
    EXPECT_FALSE(loading.IsDone());
    EXPECT_TRUE(oldHandle);
    Frame();
    ASSERT_TRUE(loading.IsDone());
    EXPECT_TRUE(loading.Result());
    EXPECT_EQ(SceneManager::Get().Active().Name(), "Card_Main");
    EXPECT_NE(SceneManager::Get().Active().FindRoot("Board"), nullptr);
    EXPECT_FALSE(oldHandle);
}

TEST_F(AssetServiceTest, AnUnknownSceneIsFalseWithOneLineAndKeepsTheCurrentScene) {
    SceneManager::Get().Active().CreateRoot("Old");
    Task<bool> loading = assets.LoadSceneAsync("Card_Nowhere");
    Frame();
    ASSERT_TRUE(loading.IsDone());
    EXPECT_FALSE(loading.Result());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(SceneManager::Get().Active().FindRoot("Old"), nullptr);
}

TEST_F(AssetServiceTest, LocationsTagsVersionAndTimeSlice) {
    assets.RegisterTag("Audio_Combat", "Hit");
    assets.RegisterTag("Audio_Combat", "Coin");
    // The repeat is dropped, and the infos keep the order of first registration: Hit, Coin.
    assets.RegisterTag("Audio_Combat", "Hit");
    auto infos = assets.GetAssetInfos("Audio_Combat");
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].location, "Hit");
    EXPECT_EQ(infos[1].location, "Coin");
    EXPECT_TRUE(assets.GetAssetInfos("Audio_Menu").empty());

    // A location is valid from any of four sources: the sprite catalog, a prefab, a scene or a
    // registered tag.
    for (const char* valid : {"Hero", "UICanvas", "Card_Main", "Coin"})
        EXPECT_TRUE(assets.CheckLocationValid(valid)) << valid;
    EXPECT_FALSE(assets.CheckLocationValid("Nowhere"));
    EXPECT_EQ(assets.PackageVersion(), "1.0.0");
    assets.SetTimeSlice(30);
    EXPECT_EQ(assets.TimeSlice(), 30);
    EXPECT_TRUE(errors.empty()) << "checking a location is silent";
}

}  // namespace
}  // namespace engine
