#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/UIPanelBuildings.h"

namespace tarnel {
namespace {

class BuildingsPanelTest : public testing::RunFixture {
  protected:
    UIPanelBuildings* Page() const {
        engine::Node* node =
            CombatWindow()->GetNode()->Find("Pages/PanelBuildings/UIPanelBuildings");
        return node ? node->GetComponent<UIPanelBuildings>() : nullptr;
    }
};

TEST_F(BuildingsPanelTest, OpeningItBeforeTheBarsFirstFrameStillShowsIt) {
    OpenScreen("buildings");
    game.Seconds(1);
    engine::Node* page = CombatWindow()->GetNode()->Find("Pages/PanelBuildings");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_FLOAT_EQ(page->LocalPosition().x, 0);
    EXPECT_FALSE(CombatWindow()->GetNode()->Find("Pages/PanelFight")->ActiveSelf());
}

}  // namespace
}  // namespace tarnel
