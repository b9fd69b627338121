/*
 * Compares pages that are built late, when first shown, with pages built at once, and checks that
 * showing a page again adds nothing. `Describe` writes a node tree as indented text and
 * `Described` returns it as a string, so two builds are compared as text. One test builds a second
 * screen by hand and holds it against the open one; the other goes through the screens by name and
 * counts the children of their pages.
 */
#include <memory>
#include <sstream>
#include <string>

#include "RunFixture.h"
#include "app/ScreenOpener.h"
#include "engine/core/Accessibility.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/TypeName.h"
#include "engine/ui/Text.h"
#include "ui/TabBarWindow.h"
#include "ui/UIPanelInventory.h"

namespace tarnel {
namespace {

constexpr const char* kHiddenPages[] = {"PanelInventory", "PanelBuildings", "PanelSettings"};

// Everything a page's build decides: the tree, each node's place, look and
// activity, and each component's class, state and text.
void Describe(const engine::Node& node, std::ostringstream& out, int depth = 0) {
    const engine::Vec3 p = node.LocalPosition(), e = node.LocalEuler(), s = node.LocalScale();
    const engine::Color c = node.GetColor();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node.Name() << ' '
        << node.ActiveSelf() << " p" << p.x << ',' << p.y << " e" << e.z << " s" << s.x << ','
        << s.y << " r" << node.Size().x << ',' << node.Size().y << " c" << c.r << ',' << c.g << ','
        << c.b << ',' << c.a << " a" << node.GroupAlpha();
    for (const auto& component : node.Components()) {
        // Dereferencing gives typeid the object's real class, not the component base type.
        out << " [" << engine::TypeName(typeid(*component)) << ' ' << component->Enabled();
        if (auto* text = dynamic_cast<const engine::Text*>(component.get()))
            out << " \"" << text->GetText() << "\" " << text->fontSize;
        out << ']';
    }
    out << '\n';
    // Depth adds two spaces a level, so a node that moved to another parent level changes the text
    // even when its own values stay the same.
    for (size_t i = 0; i < node.ChildCount(); ++i) Describe(*node.Child(i), out, depth + 1);
}

std::string Described(const engine::Node& node) {
    std::ostringstream out;
    Describe(node, out);
    return out.str();
}

class TabPageContentTest : public testing::RunFixture {};

TEST_F(TabPageContentTest, APageBuiltWhenFirstShownIsThePageAFreshScreenBuilds) {
    // The screen as a room load builds it, every page built at once.
    std::unique_ptr<engine::Node> fresh = engine::PrefabRegistry::Get().Instantiate("UICombat");
    ASSERT_NE(fresh, nullptr);
    engine::Node* freshPages = fresh->Find("Pages");
    // The fresh screen is not shown here, so the content of its pages has to be built by hand.
    for (const char* page : kHiddenPages)
        freshPages->Find(page)->GetComponent<TabBarWindow>()->BuildContent();

    // The open screen has not built its hidden pages; the game moves on first.
    engine::Node* pages = CombatWindow()->GetNode()->Find("Pages");
    for (const char* page : kHiddenPages)
        EXPECT_EQ(pages->Find(page)->ChildCount(), 1u) << page << " holds only its input blocker";
    EXPECT_EQ(CombatWindow()->GetNode()->GetComponentInChildren<UIPanelInventory>(), nullptr);
    // Coins, inventory, text size and time all change after the fresh screen was built. A late
    // build that let any of them into the page would differ from the fresh one.
    Record().coins += 1234;
    Record().inventory_items.push_back(Data().CreateNewItem(UICombatWindow::PotionItemId));
    engine::Accessibility::SetTextSizePercent(150);
    game.Seconds(2);

    for (const char* page : kHiddenPages)
        EXPECT_EQ(Described(*BuiltPage(page)), Described(*freshPages->Find(page))) << page;
    // Put back by hand, as the setting is static and would carry over to the next test.
    engine::Accessibility::SetTextSizePercent(100);
}

TEST_F(TabPageContentTest, ShowingAPageBuildsItOnceAndTheInventoryFollowsTheBoard) {
    struct Shown {
        const char* screen;
        const char* page;
    };
    for (Shown shown : {Shown{"inventory", "PanelInventory"}, Shown{"buildings", "PanelBuildings"},
                        Shown{"settings", "PanelSettings"}}) {
        OpenScreen(shown.screen);
        game.Seconds(1);
        engine::Node* page = CombatWindow()->GetNode()->Find(std::string("Pages/") + shown.page);
        EXPECT_TRUE(page->ActiveSelf()) << shown.page;
        // Taken after the first showing. Neither the direct BuildContent nor the second opening
        // below may raise it.
        const size_t built = page->ChildCount();
        EXPECT_GT(built, 1u) << shown.page;
        page->GetComponent<TabBarWindow>()->BuildContent();
        OpenScreen(shown.screen);
        game.Seconds(1);
        EXPECT_EQ(page->ChildCount(), built) << shown.page << " is built once";
    }
    // Built after the screen opened, the page still shows the hero on the board.
    auto* inventory = CombatWindow()->GetNode()->GetComponentInChildren<UIPanelInventory>();
    ASSERT_NE(inventory, nullptr);
    // The loop ended on the settings, so the inventory has to be shown again.
    OpenScreen("inventory");
    game.Seconds(1);
    EXPECT_FALSE(inventory->statValueText->GetText().empty());
}

}  // namespace
}  // namespace tarnel
