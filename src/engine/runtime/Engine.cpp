#include "engine/runtime/Engine.h"

#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/EventBus.h"
#include "engine/services/ModuleRegistry.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/WindowManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/PointerHover.h"

namespace engine {

Engine::Engine(std::unique_ptr<Clock> clock, Renderer& renderer, Audio& audio)
    : _clock(std::move(clock)), _renderer(renderer), _audio(audio) {
    _current = this;
}

Engine::~Engine() {
    ResetServices();
    if (_current == this) _current = nullptr;
}

float Engine::DeltaTime() {
    return _current ? static_cast<float>(_current->_clock->DeltaTime()) : 0.f;
}

void Engine::Frame() {
    float dt = static_cast<float>(_clock->BeginFrame());
    Input& input = Input::Get();
    for (Vec2 click : input.Clicks()) DispatchClick(click);
    UpdatePointerStates(input);
    ModuleRegistry::Update();
    WindowManager::Get().Update();
    SceneManager::Get().Update(dt);
    TweenManager::Get().Update(dt);
    Scheduler::Get().Tick(_clock->UnscaledTime());
    _renderer.BeginFrame(_clear);
    RenderScene(_renderer);
    _renderer.EndFrame();
    SceneManager::Get().FlushDestroyed();
    input.EndFrame();
}

void Engine::Quit() {
    std::vector<std::pair<Component*, std::weak_ptr<int>>> components;
    SceneManager::Get().ForEachRoot([&](Node* root) {
        std::vector<Node*> stack{root};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            for (auto& c : n->Components()) components.emplace_back(c.get(), n->Life());
            for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
        }
    });
    for (auto& [component, life] : components)
        if (!life.expired()) component->OnApplicationQuit();
    for (int i = 0; i < 3 && Scheduler::Get().PendingCount() > 0; ++i) Frame();
}

bool Engine::IsIdle() const {
    return !TweenManager::Get().IsAnimating() && !Input::Get().Any();
}

double Engine::SecondsUntilNextWake() const {
    return Scheduler::Get().NextDueTime() - _clock->UnscaledTime();
}

void Engine::ResetServices() {
    Scheduler::Get().Reset();
    TweenManager::Get().Reset();
    WindowManager::Get().Reset();
    ObjectPool::Reset();
    ModuleRegistry::Reset();
    SceneManager::Get().Reset();
    EventBus::Get().Clear();
    Input::Get().Reset();
}

}  // namespace engine
