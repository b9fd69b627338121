#pragma once
// The game started as the program starts it, run until the combat window is
// open and the root window takes popup messages. Tips and scene changes are
// recorded as sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameHarness.h"
#include "app/GameBoot.h"
#include "board/MapManager.h"
#include "combat/Pawn.h"
#include "engine/runtime/Engine.h"
#include "engine/services/EventBus.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/WindowManager.h"
#include "model/SceneEventDefine.h"
#include "model/UIEventDefine.h"
#include "player/EnergyManager.h"
#include "player/GameDataManager.h"
#include "player/TimeManager.h"
#include "ui/TabBarWindow.h"
#include "ui/UICombatWindow.h"
#include "ui/UIManagerWindow.h"

namespace tarnel::testing {

class RunFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        _events.AddListener<UIEventDefine::ShowTips>([this](const engine::IEventMessage& m) {
            tips.push_back(static_cast<const UIEventDefine::ShowTips&>(m).content);
        });
        _events.AddListener<SceneEventDefine::ChangeToGameScene>(
            [this](const engine::IEventMessage&) { ++sceneChanges; });
        game.BootToEntryScene();
        for (int frame = 0; frame < 300 && !Ready(); ++frame) game.Frames(1);
        ASSERT_TRUE(Ready()) << LogText();
    }

    bool Ready() const {
        auto& windows = engine::WindowManager::Get();
        auto* root = windows.GetWindow<UIManagerWindow>();
        return root && root->IsReady() && windows.IsOpen<UICombatWindow>() && MapManager::Shown() &&
               MapManager::Shown()->Hero;
    }

    std::string LogText() const {
        std::string text;
        for (const std::string& line : game.logged) text += line + "\n";
        return text;
    }

    GameDataManager& Data() const {
        return *engine::ModuleRegistry::GetInstance<GameDataManager>();
    }
    GameUserData& Record() const { return *Data().gameUserData(); }
    EnergyManager& Energy() const { return *engine::ModuleRegistry::GetInstance<EnergyManager>(); }
    Hero& TheHero() const { return *MapManager::Shown()->Hero; }
    TimeManager& Time() const { return *TimeManager::Instance(); }
    UICombatWindow* CombatWindow() const {
        return engine::WindowManager::Get().GetWindow<UICombatWindow>();
    }
    // A tab page of the main screen ("PanelSettings") with its content built,
    // as its first showing builds it, but still hidden.
    engine::Node* BuiltPage(const char* name) const {
        engine::Node* page = CombatWindow()->GetNode()->Find(std::string("Pages/") + name);
        if (page) page->GetComponent<TabBarWindow>()->BuildContent();
        return page;
    }

    // The active popup of class T under the root window, or null.
    template <typename T>
    T* Popup() const {
        engine::Node* root = engine::WindowManager::Get().GetWindow<UIManagerWindow>()->GetNode();
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            engine::Node* child = root->Child(i);
            if (child->ActiveSelf() && !child->IsDestroyed())
                if (T* panel = child->GetComponent<T>()) return panel;
        }
        return nullptr;
    }

    // Seconds of game time since start-up, fraction included.
    double SinceStart() const {
        return engine::Engine::Current()->GetClock().UnscaledTime() - Time().offset();
    }

    GameHarness game;
    std::vector<std::string> tips;
    int sceneChanges = 0;

  private:
    engine::EventGroup _events;
};

}  // namespace tarnel::testing
