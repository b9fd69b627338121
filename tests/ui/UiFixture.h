#pragma once
// The user-interface root as the game's initialisation builds it: the canvas
// with its "Desktop", the window manager and the object pool, and the root
// window open with its handlers listening. Popups are found under the root
// window by their panel class.
#include <gtest/gtest.h>

#include <vector>

#include "../GameHarness.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/WindowManager.h"
#include "ui/UIManagerWindow.h"

namespace tarnel::testing {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& scenes = engine::SceneManager::Get();
        engine::Node* canvas =
            scenes.Active().AddRoot(engine::PrefabRegistry::Get().Instantiate("UICanvas"));
        scenes.DontDestroyOnLoad(canvas);
        engine::WindowManager::Get().Initialize(canvas->Find("Desktop"));
        engine::ObjectPool::Initialize();
    }

    // Opens the root window; with `waitReady`, also waits for its handlers.
    UIManagerWindow* OpenRoot(bool waitReady = true) {
        engine::WindowManager::Get().OpenWindowAsync<UIManagerWindow>("UIManager").Forget();
        for (int i = 0;
             i < 30 && !(root = engine::WindowManager::Get().GetWindow<UIManagerWindow>()); ++i)
            game.Frames(1);
        for (int i = 0; waitReady && root && !root->IsReady() && i < 60; ++i) game.Frames(1);
        return root;
    }

    // The active popups of class T under the root window, bottom to top.
    template <typename T>
    std::vector<T*> Shown() const {
        std::vector<T*> found;
        engine::Node* node = root->GetNode();
        for (size_t i = 0; i < node->ChildCount(); ++i) {
            engine::Node* child = node->Child(i);
            if (child->ActiveSelf() && !child->IsDestroyed())
                if (T* panel = child->GetComponent<T>()) found.push_back(panel);
        }
        return found;
    }

    GameHarness game;
    UIManagerWindow* root = nullptr;
};

}  // namespace tarnel::testing
