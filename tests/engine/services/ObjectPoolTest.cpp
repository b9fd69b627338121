/*
 * Follows a node through ObjectPool: spawned, changed, restored, then spawned again or destroyed.
 * SpawnSync gives out a SpawnHandle, Restore ends that spawn, and the node then waits under an
 * inactive "[Pool] Card" root or goes. The fixture registers one prefab with a look of its own and
 * a Counter, so a test can tell a reused and reset node from a new one. Node identity, waiting
 * counts and what old handles still return are the evidence.
 */
#include "engine/services/ObjectPool.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ServicesFixture.h"

namespace engine {
namespace {

// Counts its enables, so a test sees what a reused object went through.
struct Counter : Component {
    void OnEnable() override { ++enables; }
    int enables = 0;
};

class ObjectPoolTest : public ServicesTest {
  protected:
    void SetUp() override {
        // The base resets the services, prefab registry and scenes included, so the registrations
        // below must come after it or they would be lost.
        ServicesTest::SetUp();
        PrefabRegistry::Get().RegisterPrefab("Card", [] {
            auto node = std::make_unique<Node>("Card");
            // The reuse test overwrites this scale and colour and expects exactly these values
            // back.
            node->SetLocalScale({2, 2, 2});
            node->SetColor(Color::Rgb(10, 20, 30));
            node->AddComponent<Counter>();
            return node;
        });
        // An empty scene is enough: it only serves as the target of a scene change.
        PrefabRegistry::Get().RegisterScene("Other", [](Scene&) {});
        ObjectPool::Initialize();
        spawner = ObjectPool::CreateSpawner("DefaultPackage");
        board = SceneManager::Get().Active().CreateRoot("Board");
        board->SetLocalPosition({0, -80, 0});  // spawn positions are world positions
    }
    // True only when the node is inactive and sits under the pool's own root, which is inactive
    // too. The checks for a null node and a missing parent come before the name is read, so both
    // give false. The root's name is fixed, so this works for "Card" alone.
    static bool HiddenInPool(Node* node) {
        return node && !node->ActiveSelf() && node->Parent() &&
               node->Parent()->Name() == "[Pool] Card" && !node->Parent()->ActiveSelf();
    }

    Spawner* spawner = nullptr;
    Node* board = nullptr;
};

TEST_F(ObjectPoolTest, RestoredObjectsAreHiddenAndReusedWithTheirLookReset) {
    // With 0 prepared copies there is nothing to build yet, so the task is done without a frame
    // having run.
    Task<void> creating = spawner->CreateGameObjectPoolAsync("Card", false, 0, INT_MAX, -1);
    ASSERT_TRUE(creating.IsDone());
    SpawnHandle first = spawner->SpawnSync("Card", board, Vec3{5, 6, 0});
    Node* node = first.GameObject();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->ActiveInHierarchy());
    EXPECT_EQ(node->Parent(), board);
    // The board lies 80 below the origin, so a position taken as local would give a world y of 6 -
    // 80 = -74, not 6.
    EXPECT_EQ(node->WorldPosition(), (Vec3{5, 6, 0}));
    EXPECT_EQ(node->GetComponent<PooledObject>()->Handle().GameObject(), node);
    // Only the difference matters later, so the count is read here and not assumed to be 1.
    const int enables = node->GetComponent<Counter>()->enables;

    // Dirties scale, rotation, colour and group alpha, each of which the next spawn has to put
    // right.
    node->SetLocalScale(0.1f);
    node->SetLocalEuler({0, 180, 0});
    node->SetColor(Color::White());
    node->SetGroupAlpha(0.f);
    first.Restore();
    EXPECT_TRUE(HiddenInPool(node));
    // The node lives on but its spawn is over, so both the handle and the one kept on the node
    // turn invalid.
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(node->GetComponent<PooledObject>()->Handle().IsValid());

    SpawnHandle second = spawner->SpawnSync("Card", board, Vec3{1, 1, 0}, Vec3{0, 0, 90});
    ASSERT_EQ(second.GameObject(), node) << "the waiting object is reused";
    EXPECT_EQ(node->Parent(), board);
    EXPECT_EQ(node->WorldPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(node->LocalEuler(), (Vec3{0, 0, 90}));
    EXPECT_EQ(node->LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(node->GetColor(), Color::Rgb(10, 20, 30));
    EXPECT_EQ(node->GroupAlpha(), 1.f);
    // A rebuilt Counter would start again from 0; exactly one more shows that the component
    // survived and was enabled once.
    EXPECT_EQ(node->GetComponent<Counter>()->enables, enables + 1)
        << "same components, enabled again";
}

TEST_F(ObjectPoolTest, OnlyTheFirstRestoreOfASpawnCounts) {
    SpawnHandle handle = spawner->SpawnSync("Card", board);
    // Both handles stand for the same spawn, so restoring either uses it up for both.
    SpawnHandle copy = handle;
    handle.Restore();
    // This spawn takes the node just put back, so copy now points at an earlier use of a node that
    // is busy again.
    SpawnHandle again = spawner->SpawnSync("Card", board);
    copy.Restore();
    EXPECT_TRUE(again.GameObject()->ActiveSelf())
        << "a stale copy does not take the new spawn back";
    EXPECT_EQ(spawner->WaitingCount("Card"), 0u);
}

TEST_F(ObjectPoolTest, ALocationWithoutAPoolGetsOneAndAnUnknownOneGivesNothing) {
    EXPECT_FALSE(spawner->HasPool("Card"));
    SpawnHandle handle = spawner->SpawnSync("Card", board);
    EXPECT_TRUE(spawner->HasPool("Card"));
    EXPECT_NE(handle.GameObject(), nullptr);

    SpawnHandle missing = spawner->SpawnSync("Nothing", board);
    EXPECT_EQ(missing.GameObject(), nullptr);
    // The failed spawn and this restore together may log one line, so restoring an empty handle
    // has to stay quiet.
    missing.Restore();
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ObjectPoolTest, CapacitiesBoundWhatThePoolMakesAndKeeps) {
    // Three copies are asked for in advance, but the maximum of 2 wins.
    Task<void> creating = spawner->CreateGameObjectPoolAsync("Card", false, 3, 2);
    EXPECT_EQ(spawner->WaitingCount("Card"), 2u) << "never more waiting than the maximum";
    std::vector<SpawnHandle> out;
    // The maximum limits waiting objects, not those in use: two spawns empty the pool and the
    // third gets a new node. Restoring in order fills the pool to 2, so out[2] finds no place.
    for (int i = 0; i < 3; ++i) out.push_back(spawner->SpawnSync("Card", board));
    for (auto& h : out) h.Restore();
    EXPECT_EQ(spawner->WaitingCount("Card"), 2u);
    EXPECT_TRUE(out[2].GameObject() == nullptr) << "the one beyond the maximum is destroyed";

    SpawnHandle forced = spawner->SpawnSync("Card", board, {}, {}, true);
    EXPECT_EQ(spawner->WaitingCount("Card"), 2u) << "a forced clone leaves the waiting ones alone";
}

TEST_F(ObjectPoolTest, DestroyAllTakesThePoolsAndLaterRestoresDestroyTheirObjects) {
    SpawnHandle waiting = spawner->SpawnSync("Card", board);
    SpawnHandle inUse = spawner->SpawnSync("Card", board);
    waiting.Restore();
    spawner->DestroyAll();
    EXPECT_FALSE(spawner->HasPool("Card"));
    EXPECT_EQ(waiting.GameObject(), nullptr);
    ASSERT_NE(inUse.GameObject(), nullptr) << "objects in use stay with their parent";
    // The pool is gone, so there is nowhere to wait and the node is destroyed.
    inUse.Restore();
    EXPECT_EQ(inUse.GameObject(), nullptr);
    // Destroyed nodes leave the tree at the end of a frame, so children and roots are counted
    // after one.
    Frame();
    EXPECT_EQ(board->ChildCount(), 0u);
    EXPECT_EQ(SceneManager::Get().Active().FindRoot("[Pool] Card"), nullptr);
}

TEST_F(ObjectPoolTest, PoolsFollowTheirSceneOrSurviveSceneLoads) {
    // Both spawners have a pool for the same location; the second argument decides whether its
    // waiting objects stay when the scene changes.
    Task<void> scenePool = spawner->CreateGameObjectPoolAsync("Card", false, 1);
    Spawner* kept = ObjectPool::CreateSpawner("DefaultPackage");
    Task<void> keptPool = kept->CreateGameObjectPoolAsync("Card", true, 1);
    ASSERT_TRUE(SceneManager::Get().LoadScene("Other"));

    EXPECT_EQ(spawner->WaitingCount("Card"), 0u) << "the scene took its waiting objects";
    EXPECT_EQ(kept->WaitingCount("Card"), 1u);
    // The board belonged to the scene just replaced, so the new spawn needs a new parent.
    Node* parent = SceneManager::Get().Active().CreateRoot("NewBoard");
    SpawnHandle fresh = spawner->SpawnSync("Card", parent);
    ASSERT_NE(fresh.GameObject(), nullptr);
    fresh.Restore();
    EXPECT_TRUE(HiddenInPool(fresh.GameObject())) << "a new root in the new scene";
    EXPECT_NE(SceneManager::Get().Active().FindRoot("[Pool] Card"), nullptr);
    ObjectPool::DestroySpawner(kept);
}

TEST_F(ObjectPoolTest, WithoutAParentTheObjectBecomesASceneRootAndComesBack) {
    SpawnHandle handle = spawner->SpawnSync("Card", nullptr);
    Node* node = handle.GameObject();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_EQ(SceneManager::Get().Active().FindRoot("Card"), node);
    handle.Restore();
    EXPECT_TRUE(HiddenInPool(node));
    EXPECT_EQ(SceneManager::Get().Active().FindRoot("Card"), nullptr);
}

// A copy built outside the pool (as a scene builds its own) joins it once
// the pool knows the look its copies are given back; otherwise it goes.
TEST_F(ObjectPoolTest, AnAdoptedCopyWaitsLikeARestoredOneOrIsDestroyed) {
    // When waits is false the copy has to be destroyed, not merely left out of the pool.
    struct Case {
        const char* what;
        bool poolHasBuilt;
        int maxCapacity;
        bool waits;
    };
    const Case cases[] = {
        {"a pool that has built a copy", true, INT_MAX, true},
        {"a pool that has built none", false, INT_MAX, false},
        {"a full pool", true, 1, false},
    };
    for (const Case& c : cases) {
        Spawner* own = ObjectPool::CreateSpawner("DefaultPackage");
        Task<void> creating = own->CreateGameObjectPoolAsync("Card", false, 0, c.maxCapacity);
        SpawnHandle waiting;
        if (c.poolHasBuilt) waiting = own->SpawnSync("Card", board);
        // With room for 1, this restored copy fills the pool before Adopt is called. In the
        // unlimited case the built copy stays in use, so the adopted one is the only one waiting
        // and the next spawn must return it.
        if (c.maxCapacity == 1) waiting.Restore();
        Node* copy = board->AddChild(PrefabRegistry::Get().Instantiate("Card"));
        // Adopting has to undo the name, and the next spawn the scale.
        copy->SetName("Card_0_0");
        copy->SetLocalScale(0.5f);
        own->Adopt("Card", copy);
        EXPECT_EQ(copy->IsDestroyed(), !c.waits) << c.what;
        if (c.waits) {
            EXPECT_TRUE(HiddenInPool(copy)) << c.what;
            EXPECT_EQ(copy->Name(), "Card") << c.what;
            SpawnHandle again = own->SpawnSync("Card", board);
            ASSERT_EQ(again.GameObject(), copy) << c.what;
            EXPECT_EQ(copy->LocalScale(), (Vec3{2, 2, 2})) << c.what << ": the prefab's look";
            EXPECT_EQ(copy->GetComponent<PooledObject>()->Handle().GameObject(), copy) << c.what;
            again.Restore();
            EXPECT_TRUE(HiddenInPool(copy)) << c.what << ": and goes back as its own copies do";
        }
        // A spawner for each case keeps one case's waiting copies out of the next.
        ObjectPool::DestroySpawner(own);
    }
    Node* orphan = board->AddChild(PrefabRegistry::Get().Instantiate("Card"));
    spawner->Adopt("Elsewhere", orphan);
    EXPECT_TRUE(orphan->IsDestroyed()) << "without a pool at the location";
}

}  // namespace
}  // namespace engine
