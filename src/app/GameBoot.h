#pragma once
// Wires the game into the engine: registers every prefab and scene builder,
// loads the sprite catalogue, boots and starts the game flow.
#include "flow/patch/Boot.h"

namespace tarnel {

void RegisterGameContent();
// Runs the configuration components (the tables, cloud save, advertising,
// sign-in): once per process.
void RunConfiguration();
// The boot scene: the content update, then the entry scene.
void BootGame(const BootSettings& settings = {});
// What the entry scene runs.
void StartGameFlow();

}  // namespace tarnel
