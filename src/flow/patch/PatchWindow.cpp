/*
 * Turns patch events into what the player sees on the start-up screen, and the player's clicks
 * back into user events. OnCreate looks up the window's nodes and subscribes one handler to seven
 * event types; OnHandleEventMessage sorts each message by type and updates the tip, the bar or a
 * message box. The boxes live in _msgBoxList, where ShowMessageBox reuses a hidden one before
 * MakeMessageBox adds another. The subscriptions capture this, so they must end in OnDestroy.
 */
#include "flow/patch/PatchWindow.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/PatchEventDefine.h"
#include "model/UserEventDefine.h"

namespace tarnel {

namespace {
using Patch = PatchEventDefine;
using User = UserEventDefine;

// Gives null when the message is of another type, which lets the handler test one type after
// another.
template <typename T>
const T* As(const engine::IEventMessage& message) {
    return dynamic_cast<const T*>(&message);
}
}  // namespace

PatchWindow* PatchWindow::Instantiate() {
    auto node = engine::PrefabRegistry::Get().Instantiate(Location);
    if (!node) return nullptr;
    // The scene takes ownership of the node, so the returned pointer is valid only while that root
    // exists.
    return engine::SceneManager::Get()
        .Active()
        .AddRoot(std::move(node))
        ->GetComponent<PatchWindow>();
}

void PatchWindow::OnCreate() {
    engine::Node* root = GetNode();
    if (engine::Node* slider = root->Find("UIWindow/Slider")) {
        _slider = slider->GetComponent<engine::Slider>();
        if (engine::Node* tips = slider->Find("Text")) _tips = tips->GetComponent<engine::Text>();
    }
    if (_tips) _tips->SetText("Initializing the game world !");
    _messageBoxObj = root->Find("UIWindow/MessgeBox");
    // This embedded box is kept hidden; MakeMessageBox uses it only to find the parent for its
    // copies.
    if (_messageBoxObj) _messageBoxObj->SetActive(false);
    auto handler = [this](const engine::IEventMessage& m) { OnHandleEventMessage(m); };
    _eventGroup.AddListener<Patch::PatchStatesChange>(handler);
    _eventGroup.AddListener<Patch::FoundUpdateFiles>(handler);
    _eventGroup.AddListener<Patch::DownloadProgressUpdate>(handler);
    _eventGroup.AddListener<Patch::InitializeFailed>(handler);
    _eventGroup.AddListener<Patch::PackageVersionUpdateFailed>(handler);
    _eventGroup.AddListener<Patch::PatchManifestUpdateFailed>(handler);
    _eventGroup.AddListener<Patch::WebFileDownloadFailed>(handler);
}

void PatchWindow::OnDestroy() {
    _eventGroup.RemoveAllListener();
}

std::string PatchWindow::Megabytes(int64_t bytes, double floor) {
    char text[32];
    // The floor is applied before rounding: 1572864 bytes give 1.5, while 20000 bytes are about
    // 0.02 and give 0.0, or 0.1 with a floor of 0.1.
    std::snprintf(text, sizeof text, "%.1f",
                  std::max(static_cast<double>(bytes) / 1048576.0, floor));
    return text;
}

void PatchWindow::OnHandleEventMessage(const engine::IEventMessage& message) {
    if (auto* m = As<Patch::PatchStatesChange>(message)) {
        if (_tips) _tips->SetText(m->Tips);
    } else if (auto* m = As<Patch::FoundUpdateFiles>(message)) {
        ShowMessageBox(engine::Format("Found update patch files, Total count {0} Total szie {1}MB",
                                      m->TotalCount, Megabytes(m->TotalSizeBytes, 0.1)),
                       [] { User::UserBeginDownloadWebFiles::SendEventMessage(); });
    } else if (auto* m = As<Patch::DownloadProgressUpdate>(message)) {
        // A total of zero would divide by zero, so the bar then keeps its place; 3 of 12 files
        // sets it to 0.25.
        if (_slider && m->TotalDownloadCount > 0)
            _slider->SetValue(static_cast<float>(m->CurrentDownloadCount) /
                              static_cast<float>(m->TotalDownloadCount));
        if (_tips)
            _tips->SetText(engine::Format(
                "{0}/{1} {2}MB/{3}MB", m->CurrentDownloadCount, m->TotalDownloadCount,
                Megabytes(m->CurrentDownloadSizeBytes), Megabytes(m->TotalDownloadSizeBytes)));
    } else if (As<Patch::InitializeFailed>(message)) {
        ShowMessageBox("Failed to initialize package !",
                       [] { User::UserTryInitialize::SendEventMessage(); });
    } else if (As<Patch::PackageVersionUpdateFailed>(message)) {
        ShowMessageBox("Failed to update static version, please check the network status.",
                       [] { User::UserTryUpdatePackageVersion::SendEventMessage(); });
    } else if (As<Patch::PatchManifestUpdateFailed>(message)) {
        ShowMessageBox("Failed to update patch manifest, please check the network status.",
                       [] { User::UserTryUpdatePatchManifest::SendEventMessage(); });
    } else if (auto* m = As<Patch::WebFileDownloadFailed>(message)) {
        ShowMessageBox("Failed to download file : " + m->FileName,
                       [] { User::UserTryDownloadWebFiles::SendEventMessage(); });
    }
}

void PatchWindow::ShowMessageBox(const std::string& content, std::function<void()> ok) {
    auto reusable = std::find_if(_msgBoxList.begin(), _msgBoxList.end(), [](const auto& box) {
        return box->node && !box->node->ActiveSelf();
    });
    // A box still on screen is never taken over, so its text and pending answer stay intact.
    MessageBox* box = reusable != _msgBoxList.end() ? reusable->get() : &MakeMessageBox();
    if (!box->node) return;
    if (box->content) box->content->SetText(content);
    // The button's listener is added once per box and reads this field when clicked, so replacing
    // it here is enough to give a reused box a new answer.
    box->callback = std::move(ok);
    box->node->SetActive(true);
    box->node->SetAsLastSibling();
}

PatchWindow::MessageBox& PatchWindow::MakeMessageBox() {
    // Each box is held by pointer because the click listener below keeps a reference to it, which
    // must survive growth of the vector.
    auto& box = *_msgBoxList.emplace_back(std::make_unique<MessageBox>());
    if (!_messageBoxObj || !_messageBoxObj->Parent()) {
        engine::Log::Error("The start-up window has no message box");
        return box;
    }
    auto copy = engine::PrefabRegistry::Get().Instantiate(MessageBoxLocation);
    if (!copy) return box;
    engine::Node* node = _messageBoxObj->Parent()->AddChild(std::move(copy));
    box.node = node->Handle();
    if (engine::Node* content = node->Find("Content"))
        box.content = content->GetComponent<engine::Text>();
    if (engine::Node* button = node->Find("btn_ok"))
        box.ok = button->GetComponent<engine::Button>();
    if (box.ok)
        box.ok->onClick.AddListener([&box] {
            // The box stays active while the callback runs, so a message shown from inside it gets
            // another box instead of being wiped by the two lines below.
            if (box.callback) box.callback();
            if (box.content) box.content->SetText("");
            if (box.node) box.node->SetActive(false);
        });
    return box;
}

}  // namespace tarnel
