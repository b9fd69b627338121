/*
 * Builds the sign-in screen and runs its sign-ins. The first Update starts a check and the
 * anonymous button starts a login; both go through SignIn, which keeps _signingIn set while the
 * login manager works.
 */
#include "ui/UILogin.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Enums.h"
#include "services/LoginManager.h"
#include "ui/UiBuild.h"

namespace tarnel {

void UILogin::OnCreate() {
    engine::Node* root = GetNode();
    anonymouslyLoginButton = ui::FindButton(root, "Anonymously");
    tapLoginButton = ui::FindButton(root, "TapTap");
    appleLoginButton = ui::FindButton(root, "Apple");
    if (anonymouslyLoginButton)
        anonymouslyLoginButton->onClick.AddListener([this] { OnAnonymouslyLogin(); });
    // These two get no listener and are hidden, which leaves the anonymous button as the one way
    // to sign in here.
    for (engine::Button* hidden : {tapLoginButton, appleLoginButton})
        if (hidden) hidden->GetNode()->SetActive(false);
}

void UILogin::Update(float) {
    if (_checked) return;
    // Set before the task starts, so the next frame does not start a second check.
    _checked = true;
    SignIn(this, _alive, true).Forget();
}

void UILogin::OnAnonymouslyLogin() {
    if (_signingIn) return;
    SignIn(this, _alive, false).Forget();
}

// Static, with the flag passed by value, because self may be destroyed during the wait; after it,
// alive must be read before self. Without a login manager it returns before _signingIn is set, so
// presses stay possible.
engine::Task<void> UILogin::SignIn(UILogin* self, std::shared_ptr<bool> alive, bool check) {
    LoginManager* login = LoginManager::Instance();
    if (!login) co_return;
    self->_signingIn = true;
    if (check)
        co_await login->CheckLoggedIn();
    else
        co_await login->Login(LoginType::Anonymously);
    // Entering the game replaces this screen; until then a press must not enter twice.
    if (*alive) self->_signingIn = login->LastLoginSucceeded();
}

// Rows are 160 apart and 130 high, which leaves 30 between them. UILogin is added after the
// buttons, since its OnCreate looks them up by name.
engine::Node* AddLoginButtons(engine::Node* parent, float y) {
    engine::Node* group = ui::Child(parent, "Login", {0, y}, {600, 140});
    constexpr engine::Vec2 kButton{520, 130};
    ui::AddButton(group, "Anonymously", {0, 0}, kButton, "UI/ButtonGreen", "游客登录", 56);
    ui::AddButton(group, "TapTap", {0, -160}, kButton, "UI/Button", "TapTap 登录", 56);
    ui::AddButton(group, "Apple", {0, -320}, kButton, "UI/Button", "Apple 登录", 56);
    group->AddComponent<UILogin>();
    return group;
}

// The caller owns the returned tree; the children added here belong to its root.
std::unique_ptr<engine::Node> BuildLoginScreen() {
    auto root = ui::Screen(UILogin::Location);
    ui::AddImage(root.get(), "UI/Background", true);
    engine::Node* title = ui::Child(root.get(), "Title", {0, 180}, {960, 180});
    title->SetColor(engine::Color::Rgb(245, 197, 66));
    ui::AddText(title, "Tarnel", 150, engine::TextAlignment::MiddleCenter, true);
    AddLoginButtons(root.get(), -330);
    return root;
}

}  // namespace tarnel
