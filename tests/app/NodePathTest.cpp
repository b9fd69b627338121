/*
 * Turns scene nodes into paths and looks the paths up again, expecting the same node back even
 * where roots or siblings share a name.
 */
#include "app/NodePath.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace tarnel {
namespace {

class NodePathTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::SceneManager::Get().Reset(); }
    void TearDown() override { engine::SceneManager::Get().Reset(); }
};

// Panels repeat names (slots, two canvases); a path must still name one node.
TEST_F(NodePathTest, NodesWithRepeatedNamesHaveTheirOwnPaths) {
    auto& scene = engine::SceneManager::Get().Active();
    engine::Node* first = scene.CreateRoot("UICanvas");
    engine::Node* second = scene.CreateRoot("UICanvas");
    engine::Node* grid = second->CreateChild("Grid");
    engine::Node* slots[] = {grid->CreateChild("Slot"), grid->CreateChild("Slot"),
                             grid->CreateChild("Slot")};
    engine::Node* oddName = grid->CreateChild("Slot#x");
    engine::Node* other = first->CreateChild("Grid");

    // Repeats are counted from zero among siblings of one name: the second canvas is #1 and the
    // third slot #2, while Grid, alone under its parent, carries no number.
    EXPECT_EQ(NodePath(*slots[2]), "UICanvas#1/Grid/Slot#2");
    for (engine::Node* node : {first, second, grid, slots[0], slots[1], slots[2], oddName, other})
        EXPECT_EQ(NodeAtPath(NodePath(*node)), node) << NodePath(*node);
    // Two canvases and three slots exist, so UICanvas#2 and Slot#3 are each one past the last.
    for (const char* missing :
         {"UICanvas#2", "UICanvas#1/Grid/Slot#3", "Nothing", "", "UICanvas//"})
        EXPECT_EQ(NodeAtPath(missing), nullptr) << missing;
}

}  // namespace
}  // namespace tarnel
