// Renders the desktop icons from the game's own art: the hero on a legendary
// card frame, drawn afresh at every size so small icons stay sharp.
// Usage: tarnel-icons OUTPUT_FOLDER NAME SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png for each size.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "engine/render/SpriteCatalog.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSystem.h"

namespace {

// Canvas units equal output pixels on the offscreen canvas.
bool RenderIcon(engine::SdlRenderer& renderer, int size, const std::filesystem::path& file) {
    auto& catalog = engine::SpriteCatalog::Get();
    const engine::Sprite frame = catalog.Find("Card/Frame_Legendary");
    const engine::Sprite hero = catalog.Find("Hero/Swordsman");
    const float s = float(size);
    renderer.BeginFrame(engine::Color::Clear());
    renderer.DrawSprite({}, {-s * 0.5f, -s * 0.5f, s, s}, &frame, engine::Color::White());
    const float art = s * 0.72f;
    renderer.DrawSprite({}, {-art * 0.5f, -art * 0.5f, art, art}, &hero, engine::Color::White());
    renderer.EndFrame();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return renderer.SaveCentre(file.string(), size, size);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: tarnel-icons OUTPUT_FOLDER NAME SIZE...\n";
        return 2;
    }
    engine::SdlSystem sdl({});
    if (!sdl.Ok() || !engine::SpriteCatalog::Get().Load()) return 1;
    auto renderer = engine::SdlRenderer::CreateOffscreen();
    if (!renderer) return 1;
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::string_view arg = argv[i];
        int size = 0;
        auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (error != std::errc() || end != arg.data() + arg.size() || size <= 0) {
            std::cerr << "tarnel-icons: not a size: " << arg << "\n";
            return 2;
        }
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        if (!RenderIcon(*renderer, size, folder / box / "apps" / (name + ".png"))) return 1;
    }
    return 0;
}
