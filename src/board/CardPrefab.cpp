/*
 * Builds the node tree of one card in code and registers that builder under "Card". BuildCard
 * makes the root, the back and the "Show" node, and the helpers hang health, stats, odds and
 * rarity marks under "Show". Along the way the pieces that change later are recorded in one
 * CardParts, which goes to the Card component as the last step. Texts start empty, and the hero
 * border and rarity marks start inactive, so a new card shows no entity until it is given one.
 */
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

// Cards are built on every room load: their pictures are looked up once.
struct CardPictures {
    engine::CatalogSprite back{"Card/Back"};
    engine::CatalogSprite frame{"Card/Frame_Common"};
    engine::CatalogSprite heroBorder{"Card/HeroBorder"};
    engine::CatalogSprite namePlate{"Card/NamePlate"};
    engine::CatalogSprite notch{"UI/Notch"};
    engine::CatalogSprite gem{"UI/Gem"};
    engine::CatalogSprite heart{"Card/Heart"};
    engine::CatalogSprite barBack{"Card/BarBack"};
    engine::CatalogSprite barFill{"Card/BarFill"};
    engine::CatalogSprite chip{"UI/Chip"};
};

// Built on the first call and kept for the whole process, so later cards reuse the same entries.
const CardPictures& Pictures() {
    static const CardPictures pictures;
    return pictures;
}

// The slider sits on the bar node and drives the fill, which has the bar's full size. It is not
// interactable because it only displays health. The heart ends at x -100 and the bar starts at
// -91, so the two do not touch.
void BuildHealth(engine::Node* show, CardParts& parts) {
    parts.heart = AddImage(Child(show, "Heart", {-122, -104}, {44, 40}), Pictures().heart);
    engine::Node* bar = Child(show, "HealthSlider", {16, -104}, {214, 28});
    AddImage(Child(bar, "Background", {0, 0}, {214, 28}), Pictures().barBack);
    engine::Node* fill = Child(bar, "Fill", {0, 0}, {214, 28});
    AddImage(fill, Pictures().barFill);
    parts.healthSlider = bar->AddComponent<engine::Slider>();
    parts.healthSlider->SetFillRect(fill);
    parts.healthSlider->interactable = false;
    engine::Node* text = Child(show, "HealthText", {16, -103}, {214, 30});
    parts.health = AddText(text, "", 22, TextAlignment::MiddleCenter, true);
}

// All three boxes have their top at y -118, the bottom edge of the health bar: -150 + 32 for the
// value, -160 + 42 for attack and defense. The value's box, x -100 to 100, overlaps both of the
// others.
void BuildStats(engine::Node* show, CardParts& parts) {
    parts.value = AddText(Child(show, "Value", {0, -150}, {200, 64}), "", 44,
                          TextAlignment::MiddleCenter, true);
    parts.attack = AddText(Child(show, "Attack", {-88, -160}, {136, 84}), "", 30,
                           TextAlignment::MiddleCenter, true);
    parts.defense = AddText(Child(show, "Defense", {88, -160}, {136, 84}), "", 30,
                            TextAlignment::MiddleCenter, true);
    engine::Node* damage = Child(show, "Damage", {0, 0}, {200, 60});
    AddText(damage, "", 40);
    damage->SetActive(false);
}
// The hero's odds against the enemy, just below the name, over the top of its picture.
void AddOdds(engine::Node* show, CardParts& parts) {
    // Spans y 94 to 134, which leaves 7 units below the name plate's lower edge at 141.
    engine::Node* node = Child(show, "Odds", {0, 114}, {292, 40});
    auto* badge = node->AddComponent<OddsBadge>();
    badge->chip = Pictures().chip.Get();
    badge->fontSize = 24;
    badge->alignment = TextAlignment::MiddleCenter;
    badge->bold = true;
    parts.odds = badge;
}

// Rarity by shape as well as by the frame's colour, as on the item slots:
// diamonds astride the corners, clockwise from the top left, and a Mythic's
// gem on the top edge.
void AddRarityMarks(engine::Node* show, CardParts& parts) {
    constexpr float kNotch = 44;
    const engine::Vec2 half = Card::kSize * 0.5f;
    // Measured from the card's centre with y up, so index 0 is (-160, 213.33). The order must
    // match kNames and the indices of rarityNotches.
    const engine::Vec2 corners[MaxRarityNotches] = {
        {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    constexpr const char* kNames[MaxRarityNotches] = {"RarityNotch_0", "RarityNotch_1",
                                                      "RarityNotch_2", "RarityNotch_3"};
    for (int i = 0; i < MaxRarityNotches; ++i) {
        // Pulled in slightly from the corner: the top left notch lands at about (-150.4, 200.5).
        // Turned by 45 degrees, its 44 unit square is about 62 across, so its tips still reach
        // past the card's edge.
        engine::Node* notch = Child(show, kNames[i], corners[i] * 0.94f, {kNotch, kNotch});
        notch->SetLocalEuler({0, 0, 45});
        AddImage(notch, Pictures().notch);
        notch->SetActive(false);
        parts.rarityNotches[static_cast<size_t>(i)] = notch;
    }
    engine::Node* gem = Child(show, "RarityGem", {0, half.y}, {64, 64});
    AddImage(gem, Pictures().gem);
    gem->SetActive(false);
    parts.rarityGem = gem;
}
}  // namespace

std::unique_ptr<engine::Node> BuildCard() {
    auto root = std::make_unique<engine::Node>("Card");
    root->SetSize(Card::kSize);
    root->AddComponent<engine::Button>()->pressFeedback = false;
    // A sibling of "Show" rather than its child, so that hiding "Show" leaves the back in view.
    engine::Node* back = Child(root.get(), "Back", {0, 0}, Card::kSize);
    AddImage(back, Pictures().back);
    // A hidden card shows only its back: a question mark on the card's colours.
    AddText(Child(back, "Mark", {0, 0}, {200, 200}), "?", 160, TextAlignment::MiddleCenter, true)
        ->GetNode()
        ->SetColor(engine::Color::Rgb(214, 196, 255, 200));
    CardParts parts;
    engine::Node* show = parts.show = Child(root.get(), "Show", {0, 0}, Card::kSize);
    parts.frame = AddImage(Child(show, "Frame", {0, 0}, Card::kSize), Pictures().frame);
    // Sixteen units larger each way, so it stands out 8 units on every side of the frame.
    engine::Node* border =
        Child(show, "HeroBorder", {0, 0}, {Card::kSize.x + 16, Card::kSize.y + 16});
    AddImage(border, Pictures().heroBorder);
    border->SetActive(false);
    parts.heroBorder = border;
    engine::Node* plate = Child(show, "NamePlate", {0, 170}, {296, 58});
    AddImage(plate, Pictures().namePlate);
    parts.name =
        AddText(Child(plate, "Name", {0, 0}, {288, 52}), "", 30, TextAlignment::MiddleCenter, true);
    // Long names shrink to stay inside the plate.
    parts.name->bestFit = true;
    AddRarityMarks(show, parts);
    parts.entity = AddImage(Child(show, "Entity", {0, 28}, {0, 0}), "");
    parts.entity->preserveAspect = true;
    parts.weapon = AddImage(Child(show, "Weapon", {104, 62}, {76, 76}), "");
    parts.weapon->drawWhenEmpty = false;
    BuildHealth(show, parts);
    BuildStats(show, parts);
    AddOdds(show, parts);
    // Card copies the parts in its constructor, so every field must be filled before this line.
    // The pointers refer to nodes under this root.
    root->AddComponent<Card>(parts);
    return root;
}

// Hands over the function, not a finished card, so it must run before "Card" is first requested.
void RegisterCardPrefab() {
    engine::PrefabRegistry::Get().RegisterPrefab("Card", BuildCard);
}

}  // namespace tarnel
