/*
 * Supplies the builder of the board scene and finds its controller again. The builder puts
 * MapManager and CardOdds on one root and hangs nine cards under it; BoardOf later looks that root
 * up by name, so both must use kBoardRoot.
 */
#include "board/BoardScene.h"

#include "board/Card.h"
#include "board/CardOdds.h"
#include "board/CardPrefab.h"
#include "board/MapManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "ui/UiBuild.h"

namespace tarnel {

namespace {
// Grid x grows to the right and y upwards, like the world; the board sits a
// little below the canvas centre, leaving the top for the fight panel.
constexpr float kColumnStep = 350.f;
constexpr float kRowStep = 458.f;
constexpr float kBoardCentreY = -80.f;
constexpr const char* kBoardRoot = "MapManager";

void BuildBoard(engine::Scene& scene) {
    engine::Node* background = scene.CreateRoot("Background");
    background->SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
    ui::AddImage(background, "UI/Background");
    engine::Node* board = scene.CreateRoot(kBoardRoot);
    auto* map = board->AddComponent<MapManager>();
    board->AddComponent<CardOdds>();
    // The board is placed before its cards, because each card stores its world position once below
    // and would miss a later shift.
    board->SetLocalPosition({0, kBoardCentreY, 0});
    // Cards are added from the top row down and from left to right.
    for (int y = 2; y >= 0; --y)
        for (int x = 0; x <= 2; ++x) {
            engine::Node* node = board->AddChild(BuildCard());
            node->SetName("Card_" + std::to_string(x) + "_" + std::to_string(y));
            // Subtracting 1 centres the grid: cell (2, 0) lies at (350, -458) on the board, which
            // is y -538 in the world.
            node->SetLocalPosition({(x - 1) * kColumnStep, (y - 1) * kRowStep, 0});
            Card* card = node->GetComponent<Card>();
            card->MapPosition = {static_cast<float>(x), static_cast<float>(y)};
            card->CardPosition = node->WorldPosition();
            card->IsHeroCard = x == 1 && y == 1;
            map->AddCard(card);
        }
}
}  // namespace

MapManager* BoardOf(const engine::Scene& scene) {
    engine::Node* root = scene.FindRoot(kBoardRoot);
    return root ? root->GetComponent<MapManager>() : nullptr;
}

void RegisterBoardScene() {
    engine::PrefabRegistry::Get().RegisterScene("Card_Main", BuildBoard);
}

}  // namespace tarnel
