#pragma once
// The configuration object of the entry scene. The first GameConfig made in
// the life of the process runs Configure on every ConfigBehaviour of its own
// node, in their order; every GameConfig then destroys its node. Add the
// configuration components to the node before GameConfig itself.
#include "engine/scene/Component.h"

namespace tarnel {

class ConfigBehaviour : public engine::Component {
  public:
    virtual void Configure() = 0;
};

class GameConfig : public engine::Component {
  public:
    void OnCreate() override;

    // Lets the next GameConfig configure again; for tests that model a new process.
    static void ResetForNewProcess() { needConfig = true; }

  private:
    static inline bool needConfig = true;
};

}  // namespace tarnel
