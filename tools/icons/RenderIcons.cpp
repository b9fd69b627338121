// Renders the desktop icons from the game's own art, drawn afresh at every
// size so small icons stay sharp.
// Usage: tarnel-icons OUTPUT_FOLDER NAME SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png for each size.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "app/sdl/AppIcon.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlSystem.h"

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
        const auto file = folder / box / "apps" / (name + ".png");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        tarnel::DrawAppIcon(*renderer, size);
        if (!renderer->SaveCentre(file.string(), size, size)) return 1;
    }
    return 0;
}
