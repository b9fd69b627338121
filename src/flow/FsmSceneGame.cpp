/*
 * Loads the board scene and its room behind a loading window, in a coroutine that may still be
 * suspended when the state is left or entered again. Each entry carries its own number, compared
 * with `_entry` after the awaits, so an outdated run stops before it touches the newer one's room
 * or window.
 */
#include "flow/FsmSceneGame.h"

#include "engine/services/AssetService.h"
#include "engine/services/WindowManager.h"
#include "ui/UILoadingWindow.h"

namespace tarnel {

void FsmSceneGame::OnEnter() {
    Prepare(++_entry).Forget();
}

engine::Task<void> FsmSceneGame::Prepare(int entry) {
    auto& windows = engine::WindowManager::Get();
    co_await windows.OpenWindowAsync<UILoadingWindow>("UILoading");
    if (entry != _entry) co_return;
    if (!co_await engine::AssetService::Get().LoadSceneAsync("Card_Main")) co_return;
    if (entry != _entry) co_return;
    _combatRoom = std::make_shared<CombatRoom>();
    // This copy keeps the room alive while LoadRoom is suspended, since OnExit resets the member.
    auto room = _combatRoom;
    co_await room->LoadRoom();
    // For example, entry 1 is left (2) and entered again (3); the first run resumes with 1 and
    // stops.
    if (entry != _entry) co_return;
    windows.CloseWindow<UILoadingWindow>();
}

void FsmSceneGame::OnUpdate() {
    if (_combatRoom) _combatRoom->UpdateRoom();
}

engine::Due FsmSceneGame::NextUpdate() const {
    return _combatRoom ? _combatRoom->NextUpdate() : engine::Due::Never();
}

void FsmSceneGame::OnExit() {
    ++_entry;
    if (_combatRoom) {
        _combatRoom->DestroyRoom();
        _combatRoom.reset();
    }
}

}  // namespace tarnel
