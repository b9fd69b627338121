#pragma once
// The sign-in buttons. Before its first frame it checks the sign-in, so an
// offline player enters the game without a click; after a log-out the
// anonymous button signs in again. While one sign-in is on its way, and once
// it has entered the game, further presses do nothing.
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace tarnel {

class UILogin : public engine::Component {
  public:
    static constexpr const char* Location = "UILogin";

    void OnCreate() override;
    void Update(float dt) override;
    void OnDestroy() override { *_alive = false; }
    void OnAnonymouslyLogin();

    engine::Button* anonymouslyLoginButton = nullptr;
    engine::Button* tapLoginButton = nullptr;
    engine::Button* appleLoginButton = nullptr;

  private:
    // Entering the game can destroy this screen before the sign-in ends, so
    // the sign-in tasks hold the flag that says it still exists.
    static engine::Task<void> SignIn(UILogin* self, std::shared_ptr<bool> alive, bool check);

    bool _checked = false;
    bool _signingIn = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The sign-in group "Login" with its three buttons, under `parent`.
engine::Node* AddLoginButtons(engine::Node* parent, float y);
// The entry scene's screen: background, title and the sign-in group.
std::unique_ptr<engine::Node> BuildLoginScreen();

}  // namespace tarnel
