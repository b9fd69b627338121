#pragma once
// The board scene "Card_Main": a 3 x 3 grid of pre-placed cards with the
// hero's card in the middle, under the board controller.
namespace engine {
class Scene;
}

namespace tarnel {

class MapManager;

void RegisterBoardScene();
// The board controller of a scene built as "Card_Main"; null in any other.
MapManager* BoardOf(const engine::Scene& scene);

}  // namespace tarnel
