// The SDL module: the game's window, sound and events, offscreen pictures and
// error boxes through SDL and its helper libraries.
#include "app/Shell.h"
#include "app/sdl/AppIcon.h"
#include "app/sdl/WindowPlacement.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/Module.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/Graphic.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSystem.h"

TARNEL_MODULE_VERSION_MARK(tarnel_sdl);

namespace tarnel {

namespace {
// The desktop entry's name, by which desktops know the window.
constexpr const char* kDesktopEntryId = "org.tarnel.Tarnel";

// Windows open now: SDL runs while there is one.
int openWindows = 0;

// One open window with all it needs to run. It counts itself in openWindows, by which
// SaveScreenshot knows whether SDL is already running.
class SdlWindow : public ShellWindow {
  public:
    // The placement is built from the member `_renderer`, since the parameter is empty once moved
    // from. This relies on `_renderer` being declared before `_placement`.
    SdlWindow(std::unique_ptr<engine::SdlSystem> sdl, std::unique_ptr<engine::SdlRenderer> renderer)
        : _sdl(std::move(sdl)), _renderer(std::move(renderer)), _placement(_renderer->Window()) {
        ++openWindows;
    }
    ~SdlWindow() override { --openWindows; }

    engine::Renderer& Renderer() override { return *_renderer; }
    engine::Audio& Audio() override { return _audio; }
    void SetIcon() override { SetWindowIcon(_renderer->Window()); }
    void Pump(engine::Input& input, int timeoutMs) override {
        engine::SdlInput::Pump(input, *_renderer, true, timeoutMs);
    }
    void OnInput(const engine::Input& input) override { _placement.OnInput(input); }

  private:
    // Declared in the order they start; they stop the other way round.
    std::unique_ptr<engine::SdlSystem> _sdl;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    // Its destructor still asks SDL for the window's flags, size and place, so it has to go before
    // the renderer and the SDL system.
    WindowPlacement _placement;
    engine::SdlAudio _audio;
};

class SdlShell : public Shell {
  public:
    // Each early return drops what was started so far, so a failed open leaves no window counted.
    std::unique_ptr<ShellWindow> OpenWindow(bool fullscreen, bool windowed) override {
        auto sdl = std::make_unique<engine::SdlSystem>(
            engine::SdlSystemOptions{.video = true, .audio = true, .appId = kDesktopEntryId});
        if (!sdl->Ok()) return nullptr;
        // Asks SDL for the displays, so it must come after the video start above.
        engine::WindowOptions options = WindowPlacement::Options(fullscreen, windowed);
        options.software = sdl->SoftwareOpenGl();
        auto renderer = engine::SdlRenderer::CreateWindowed(options);
        if (!renderer) return nullptr;
        return std::make_unique<SdlWindow>(std::move(sdl), std::move(renderer));
    }

    bool SaveScreenshot(const std::string& path) override {
        // Declared before the offscreen renderer, so that an SDL started just for this picture
        // outlives the renderer using it. With a window open it stays null and the running SDL is
        // used.
        std::unique_ptr<engine::SdlSystem> sdl;
        if (openWindows == 0) sdl = std::make_unique<engine::SdlSystem>(engine::SdlSystemOptions{});
        auto offscreen = engine::SdlRenderer::CreateOffscreen();
        if (!offscreen) return false;
        offscreen->BeginFrame(engine::Color::Black());
        engine::RenderScene(*offscreen);
        offscreen->EndFrame();
        return offscreen->SaveScreenshot(path);
    }

    bool ShowErrorBox(const std::string& title, const std::string& message) override {
        return engine::ShowErrorBox(title, message);
    }
};
}  // namespace

}  // namespace tarnel

extern "C" tarnel::Shell* tarnel_sdl_shell() {
    // Built on the first call and the same for each later one. The module keeps ownership, so
    // callers must not delete the pointer.
    static tarnel::SdlShell shell;
    return &shell;
}
