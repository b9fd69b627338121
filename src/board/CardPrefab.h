#pragma once
// The card object: the location "Card" of the pool and the board scene.
#include <memory>

namespace engine {
class Node;
}

namespace tarnel {

std::unique_ptr<engine::Node> BuildCard();
void RegisterCardPrefab();

}  // namespace tarnel
