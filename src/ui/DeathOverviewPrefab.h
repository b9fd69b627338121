#pragma once
// Builds the death overview "OverView" of the combat window: the countdown
// "TimeText", the restart buttons "WatchAdRestart" and "UsePotionRestart",
// and the run's story "Story", over a dim that keeps the dead board from
// answering. It starts hidden.
namespace engine {
class Node;
}

namespace tarnel {

void BuildDeathOverview(engine::Node* window);

}  // namespace tarnel
