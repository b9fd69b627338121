#pragma once
// The draw calls of one frame, recorded with where they land on the canvas,
// so the window can tell whether a frame shows anything new and, when only a
// few calls changed, which part of the canvas to draw again.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class DrawList : public Renderer {
  public:
    // Text runs are measured with `metrics` (the real back end's).
    explicit DrawList(FontMetrics& metrics) : _metrics(metrics) {}

    void BeginFrame(Color) override { _calls.clear(); }
    void DrawSprite(const Affine2& world, const Rect& local, const Sprite* sprite,
                    Color tint) override;
    void DrawText(const Affine2& world, Vec2 origin, std::string_view utf8, float size, Color color,
                  bool bold) override;
    void EndFrame() override {}
    FontMetrics& Metrics() override { return _metrics; }

    struct Change {
        bool any = false;
        // The canvas area to draw again; none when the whole frame must be.
        std::optional<Rect> area;
    };
    // What differs from `before`: nothing, an area, or everything when the
    // calls were added, removed or reordered, or when the changed part is large.
    Change Compare(const DrawList& before) const;
    size_t Size() const { return _calls.size(); }
    void Swap(DrawList& other) { _calls.swap(other._calls); }

  private:
    struct Call {
        uint64_t hash;
        Rect bounds;  // canvas units
    };
    void Add(uint64_t hash, const Affine2& world, const Rect& local);

    FontMetrics& _metrics;
    std::vector<Call> _calls;
};

}  // namespace engine
