#include "board/CardPrefab.h"

#include "board/Card.h"
#include "board/OddsBadge.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/RarityStyle.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
using engine::TextAlignment;
using ui::AddImage;
using ui::AddText;
using ui::Child;

void BuildHealth(engine::Node* show) {
    AddImage(Child(show, "Heart", {-122, -104}, {44, 40}), "Card/Heart");
    engine::Node* bar = Child(show, "HealthSlider", {16, -104}, {214, 28});
    AddImage(Child(bar, "Background", {0, 0}, {214, 28}), "Card/BarBack");
    engine::Node* fill = Child(bar, "Fill", {0, 0}, {214, 28});
    AddImage(fill, "Card/BarFill");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(fill);
    slider->interactable = false;
    engine::Node* text = Child(show, "HealthText", {16, -103}, {214, 30});
    AddText(text, "", 22, TextAlignment::MiddleCenter, true);
}

void BuildStats(engine::Node* show) {
    AddText(Child(show, "Value", {0, -150}, {200, 64}), "", 44, TextAlignment::MiddleCenter, true);
    AddText(Child(show, "Attack", {-88, -160}, {136, 84}), "", 30, TextAlignment::MiddleCenter,
            true);
    AddText(Child(show, "Defense", {88, -160}, {136, 84}), "", 30, TextAlignment::MiddleCenter,
            true);
    engine::Node* damage = Child(show, "Damage", {0, 0}, {200, 60});
    AddText(damage, "", 40);
    damage->SetActive(false);
}
// The hero's odds against the enemy, just below the name, over the top of its picture.
void AddOdds(engine::Node* show) {
    engine::Node* node = Child(show, "Odds", {0, 114}, {292, 40});
    auto* badge = node->AddComponent<OddsBadge>();
    badge->chip = engine::SpriteCatalog::Get().Find("UI/Chip");
    badge->fontSize = 24;
    badge->alignment = TextAlignment::MiddleCenter;
    badge->bold = true;
}

// Rarity by shape as well as by the frame's colour, as on the item slots:
// diamonds astride the corners, clockwise from the top left, and a Mythic's
// gem on the top edge.
void AddRarityMarks(engine::Node* show) {
    constexpr float kNotch = 44;
    const engine::Vec2 half = Card::kSize * 0.5f;
    const engine::Vec2 corners[MaxRarityNotches] = {
        {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    for (int i = 0; i < MaxRarityNotches; ++i) {
        engine::Node* notch =
            Child(show, "RarityNotch_" + std::to_string(i), corners[i] * 0.94f, {kNotch, kNotch});
        notch->SetLocalEuler({0, 0, 45});
        AddImage(notch, "UI/Notch");
        notch->SetActive(false);
    }
    engine::Node* gem = Child(show, "RarityGem", {0, half.y}, {64, 64});
    AddImage(gem, "UI/Gem");
    gem->SetActive(false);
}
}  // namespace

std::unique_ptr<engine::Node> BuildCard() {
    auto root = std::make_unique<engine::Node>("Card");
    root->SetSize(Card::kSize);
    root->AddComponent<engine::Button>()->pressFeedback = false;
    engine::Node* back = Child(root.get(), "Back", {0, 0}, Card::kSize);
    AddImage(back, "Card/Back");
    // A hidden card shows only its back: a question mark on the card's colours.
    AddText(Child(back, "Mark", {0, 0}, {200, 200}), "?", 160, TextAlignment::MiddleCenter, true)
        ->GetNode()
        ->SetColor(engine::Color::Rgb(214, 196, 255, 200));
    engine::Node* show = Child(root.get(), "Show", {0, 0}, Card::kSize);
    AddImage(Child(show, "Frame", {0, 0}, Card::kSize), "Card/Frame_Common");
    engine::Node* border =
        Child(show, "HeroBorder", {0, 0}, {Card::kSize.x + 16, Card::kSize.y + 16});
    AddImage(border, "Card/HeroBorder");
    border->SetActive(false);
    engine::Node* plate = Child(show, "NamePlate", {0, 170}, {296, 58});
    AddImage(plate, "Card/NamePlate");
    AddText(Child(plate, "Name", {0, 0}, {288, 52}), "", 30, TextAlignment::MiddleCenter, true)
        ->bestFit = true;
    AddRarityMarks(show);
    AddImage(Child(show, "Entity", {0, 28}, {0, 0}), "")->preserveAspect = true;
    AddImage(Child(show, "Weapon", {104, 62}, {76, 76}), "")->drawWhenEmpty = false;
    BuildHealth(show);
    BuildStats(show);
    AddOdds(show);
    root->AddComponent<Card>();
    return root;
}

void RegisterCardPrefab() {
    engine::PrefabRegistry::Get().RegisterPrefab("Card", BuildCard);
}

}  // namespace tarnel
