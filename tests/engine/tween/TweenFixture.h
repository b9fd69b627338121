#pragma once
// Shared set-up: a clean scene and tween manager around every test, and a
// frame stepper with a step that adds up exactly in floating point.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 64;

    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        TweenManager::Get().Reset();
        SceneManager::Get().Reset();
    }

    Node* MakeNode(const char* name = "Node") {
        return SceneManager::Get().Active().CreateRoot(name);
    }

    // Whole frames of kFrame covering `seconds`.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) TweenManager::Get().Update(kFrame);
    }

    void Frame(float dt = kFrame) { TweenManager::Get().Update(dt); }
};

MATCHER_P(Vec3Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-4f && std::abs(arg.y - expected.y) < 1e-4f &&
           std::abs(arg.z - expected.z) < 1e-4f;
}

}  // namespace engine
