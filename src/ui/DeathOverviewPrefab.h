#pragma once
// Builds the death overview "OverView" of the combat window: the countdown
// "TimeText" and the restart buttons "WatchAdRestart" and "UsePotionRestart",
// over a dim that keeps the dead board from answering. It starts hidden.
namespace engine {
class Node;
}

namespace tarnel {

void BuildDeathOverview(engine::Node* window);

}  // namespace tarnel
