#pragma once
// Wires the game into the engine: registers every prefab and scene builder,
// loads the sprite catalogue, and starts the game flow.
namespace tarnel {

void RegisterGameContent();
void StartGameFlow();

}  // namespace tarnel
