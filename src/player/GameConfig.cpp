/*
 * A static flag shared by all instances decides whether creation configures the sibling
 * components; the node is destroyed either way.
 */
#include "player/GameConfig.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace tarnel {

void GameConfig::OnCreate() {
    if (needConfig) {
        // Cleared before the loop, so a GameConfig whose OnCreate runs during a Configure call
        // skips this block.
        needConfig = false;
        for (auto& component : GetNode()->Components()) {
            auto* config = dynamic_cast<ConfigBehaviour*>(component.get());
            if (!config) continue;
            // One failing configuration must not keep the others from running.
            try {
                config->Configure();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Configure failed: ") + e.what());
            }
        }
    }
    GetNode()->Destroy();
}

}  // namespace tarnel
