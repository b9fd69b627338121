/*
 * Works out where the window opens, follows it while it runs and stores its place at the end.
 * Options combines the saved rectangle with the displays' usable areas before the window exists.
 * The WindowPlacement object then keeps the last windowed rectangle in `_windowed`, which full
 * screen never overwrites, and its destructor writes that to the prefs. SDL video must be running
 * throughout, and the window must outlive the object.
 */
#include "app/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefs.h"

namespace tarnel {

namespace {
constexpr float kShareOfUsable = 0.9f;
constexpr float kAspect = 9.f / 16.f;
// Smaller than this the texts cannot be read.
constexpr int kMinWidth = 270, kMinHeight = 480;

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

// The right and bottom edges are outside, so a point on the border of two adjoining displays
// belongs to one of them only.
bool Holds(const WindowRect& area, int x, int y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

// Displays that SDL cannot report or that have no area are left out, so the list may be empty;
// PlaceWindow handles that.
std::vector<WindowRect> UsableAreas() {
    std::vector<WindowRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

WindowRect SavedRect() {
    auto& prefs = engine::Prefs::Get();
    return {prefs.GetInt(kX), prefs.GetInt(kY), prefs.GetInt(kWidth), prefs.GetInt(kHeight)};
}
}  // namespace

// The height leads, and the width takes over only when it would be too wide. A usable 1920 by 1067
// gives 540 by 960; with 505 by 1067 the 540 exceeds the widest 454, so the window becomes 454 by
// 807.
WindowRect FitPortrait(const WindowRect& usable) {
    int height = int(std::floor(usable.height * kShareOfUsable));
    int width = int(std::lround(height * kAspect));
    const int widest = int(std::floor(usable.width * kShareOfUsable));
    if (width > widest) {
        width = widest;
        height = int(std::lround(width / kAspect));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width,
            height};
}

WindowRect PlaceWindow(const WindowRect& saved, const std::vector<WindowRect>& usableAreas) {
    // With no display known, an assumed area stands in and gives 540 by 960 at 30, 53.
    if (usableAreas.empty()) return FitPortrait({0, 0, 600, 1067});
    // A window hanging over an edge counts for the display holding its centre: x -100 with width
    // 540 has its centre at 170.
    const int cx = saved.x + saved.width / 2, cy = saved.y + saved.height / 2;
    for (const WindowRect& area : usableAreas)
        if (Holds(area, cx, cy) && saved.width >= kMinWidth && saved.height >= kMinHeight &&
            saved.width <= area.width && saved.height <= area.height)
            return saved;
    return FitPortrait(usableAreas.front());
}

engine::WindowOptions WindowPlacement::Options(bool fullscreen, bool windowed) {
    const WindowRect rect = PlaceWindow(SavedRect(), UsableAreas());
    engine::WindowOptions options;
    options.centred = false;
    options.x = rect.x;
    options.y = rect.y;
    options.width = rect.width;
    options.height = rect.height;
    // A request for full screen wins when both flags are set; the stored state counts only when
    // neither is.
    options.fullscreen = fullscreen || (!windowed && engine::Prefs::Get().GetInt(kFullscreen) != 0);
    return options;
}

WindowPlacement::WindowPlacement(SDL_Window* window) : _window(window) {
    // The same minimum that PlaceWindow demands, so a window the player makes small is not turned
    // down for its size at the next start.
    SDL_SetWindowMinimumSize(_window, kMinWidth, kMinHeight);
    // Opened full screen, the window it returns to is the one it was made with.
    if (IsFullscreen())
        _windowed = PlaceWindow(SavedRect(), UsableAreas());
    else
        NoteWindowedRect();
}

WindowPlacement::~WindowPlacement() {
    // Does nothing in full screen, so the place stored below is the last windowed one and not the
    // whole screen.
    NoteWindowedRect();
    auto& prefs = engine::Prefs::Get();
    prefs.SetInt(kX, _windowed.x);
    prefs.SetInt(kY, _windowed.y);
    prefs.SetInt(kWidth, _windowed.width);
    prefs.SetInt(kHeight, _windowed.height);
    prefs.SetInt(kFullscreen, IsFullscreen() ? 1 : 0);
}

bool WindowPlacement::IsFullscreen() const {
    // The desktop full-screen flag contains this bit, so the test covers both kinds.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowPlacement::NoteWindowedRect() {
    if (IsFullscreen()) return;
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
}

void WindowPlacement::OnInput(const engine::Input& input) {
    if (input.GetKeyDown(engine::Key::Fullscreen)) ToggleFullscreen();
}

void WindowPlacement::ToggleFullscreen() {
    const bool leaving = IsFullscreen();
    // Must run before the switch: on the way in it saves the rectangle to return to, and on the
    // way out it does nothing because the window is still full screen.
    NoteWindowedRect();
    SDL_SetWindowFullscreen(_window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (leaving) {
        SDL_SetWindowSize(_window, _windowed.width, _windowed.height);
        SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
    }
}

}  // namespace tarnel
