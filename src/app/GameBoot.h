#pragma once
// Wires the game into the engine: registers every prefab and scene builder,
// loads the sprite catalogue, and starts the game flow.
namespace tarnel {

void RegisterGameContent();
// Runs the configuration components (the tables, cloud save, advertising,
// sign-in): once per process.
void RunConfiguration();
void StartGameFlow();

}  // namespace tarnel
