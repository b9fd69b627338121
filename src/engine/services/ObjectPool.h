#pragma once
// The object pool service: it owns the spawners, one per owner. A spawner is
// freed only by DestroySpawner, so an owner's pointer stays usable even after
// Reset has emptied it.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/SpawnHandle.h"
#include "engine/services/Spawner.h"

namespace engine {

class ObjectPool {
  public:
    // Once at start-up; a second call logs a warning.
    static void Initialize();
    static Spawner* CreateSpawner(const std::string& package);
    // Destroys its pools and frees it.
    static void DestroySpawner(Spawner* spawner);
    // Destroys every pool of every spawner; for tests and at exit.
    static void Reset();

  private:
    struct Service {
        bool initialized = false;
        std::vector<std::unique_ptr<Spawner>> spawners;
    };
    static Service& State();
};

}  // namespace engine
