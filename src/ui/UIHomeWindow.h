#pragma once
// The title screen of the home scene: the package version, a start button
// that enters the game, the page of past runs and an about button. A signed-out player sees the
// sign-in buttons in place of the start button. It is opened by HomeWindowOpener,
// which the home scene "Card_Login" carries, so it lives as long as that scene.
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/services/WindowManager.h"

namespace engine {
class Text;
}

namespace tarnel {

class UIHomeWindow : public engine::UIWindow {
  public:
    static constexpr const char* Location = "UIHome";

    void OnWindowCreate() override;
    void OnWindowRefresh() override;
    void OnClickLoginBtn();
    void OnClicAboutBtn();
    // Opens the page of past runs.
    void OnClickRunsBtn();
    void OnDestroy() override { *_alive = false; }

  private:
    // Coroutines hold the flag, since the window can close before they end.
    static engine::Task<void> ShowSignInState(engine::Node* root, std::shared_ptr<bool> alive);

    engine::Text* _version = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Opens the home window when its scene is built and closes it, with the
// windows it opens, when the scene goes away.
class HomeWindowOpener : public engine::Component {
  public:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace tarnel
