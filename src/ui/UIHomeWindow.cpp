/*
 * Wires the home screen's buttons, shows the package version and switches between the start button
 * and the sign-in node. The sign-in state is asked for anew at each refresh and may arrive later,
 * when the window is already gone. HomeWindowOpener ties the window's opening and closing to its
 * own creation and destruction.
 */
#include "ui/UIHomeWindow.h"

#include "engine/services/AssetService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/SceneEventDefine.h"
#include "services/LoginManager.h"
#include "ui/UIAboutWindow.h"

namespace tarnel {

void UIHomeWindow::OnWindowCreate() {
    engine::Node* version = GetNode()->Find("version");
    _version = version ? version->GetComponent<engine::Text>() : nullptr;
    if (engine::Node* start = GetNode()->Find("Buttons/Start"))
        start->GetComponent<engine::Button>()->onClick.AddListener([this] { OnClickLoginBtn(); });
    if (engine::Node* about = GetNode()->Find("Buttons/About"))
        about->GetComponent<engine::Button>()->onClick.AddListener([this] { OnClicAboutBtn(); });
    // The window manager refreshes only on later openings; the first shows the version too.
    OnWindowRefresh();
}

void UIHomeWindow::OnWindowRefresh() {
    if (_version) _version->SetText("Ver : " + engine::AssetService::Get().PackageVersion());
    ShowSignInState(GetNode(), _alive).Forget();
}

// The flag is taken by value, so it outlives the window; it is tested after the wait and before
// root is touched.
engine::Task<void> UIHomeWindow::ShowSignInState(engine::Node* root, std::shared_ptr<bool> alive) {
    LoginManager* login = LoginManager::Instance();
    // Without a login manager the player counts as signed in, and nothing is awaited.
    const bool signedIn = !login || co_await login->IsLoggedIn();
    if (!*alive) co_return;
    if (engine::Node* start = root->Find("Buttons/Start")) start->SetActive(signedIn);
    if (engine::Node* signIn = root->Find("Login")) signIn->SetActive(!signedIn);
}

void UIHomeWindow::OnClickLoginBtn() {
    SceneEventDefine::ChangeToGameScene::SendEventMessage();
}

void UIHomeWindow::OnClicAboutBtn() {
    engine::WindowManager::Get().OpenWindowAsync<UIAboutWindow>(UIAboutWindow::Location).Forget();
}

void HomeWindowOpener::OnCreate() {
    engine::WindowManager::Get().OpenWindowAsync<UIHomeWindow>(UIHomeWindow::Location).Forget();
}

void HomeWindowOpener::OnDestroy() {
    auto& windows = engine::WindowManager::Get();
    // The about window lies over the home window, and closes with it.
    windows.CloseWindow<UIAboutWindow>();
    windows.CloseWindow<UIHomeWindow>();
}

}  // namespace tarnel
