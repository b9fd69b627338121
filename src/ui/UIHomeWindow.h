#pragma once
// The title screen of the home scene: the package version, a start button
// that enters the game and an about button. It is opened by HomeWindowOpener,
// which the home scene "Card_Login" carries, so it lives as long as that scene.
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

  private:
    engine::Text* _version = nullptr;
};

// Opens the home window when its scene is built and closes it, with the
// about window, when the scene goes away.
class HomeWindowOpener : public engine::Component {
  public:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace tarnel
