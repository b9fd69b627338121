/*
 * Records a frame's draw calls as pairs of a hash and a canvas rectangle instead of drawing them,
 * then compares two such records. DrawSprite and DrawText hash their arguments and pass a local
 * rectangle to Add, which stores its bounds on the canvas. Compare walks both lists in step, so a
 * call is matched by its position in the frame.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// FNV-1a over the bytes of each value.
class Hasher {
  public:
    // Hashes the object's raw bytes, so T must be trivially copyable and free of padding, whose
    // bytes may differ between equal values.
    template <typename T>
    Hasher& Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) _hash = (_hash ^ b) * 1099511628211ull;
        return *this;
    }
    // Overload resolution prefers this one for a string_view, so the characters are hashed and not
    // the view's pointer and length.
    Hasher& Add(std::string_view text) {
        for (char c : text) _hash = (_hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return *this;
    }
    uint64_t Value() const { return _hash; }

  private:
    uint64_t _hash = 1469598103934665603ull;
};

Hasher& AddMatrix(Hasher& h, const Affine2& m) {
    return h.Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty);
}

Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.w, b.x + b.w), top = std::max(a.y + a.h, b.y + b.h);
    return {left, bottom, right - left, top - bottom};
}

// Redrawing more than this share of the canvas through a clip gains nothing.
constexpr float kLargestPartialShare = 0.5f;
// Antialiased edges reach a little past the geometry.
constexpr float kEdgeMargin = 4;

}  // namespace

// All four corners are mapped because a rotation can make any of them the outermost. An unrotated
// 100 by 100 rect centred on the origin is stored from -54 with sides of 108.
void DrawList::Add(uint64_t hash, const Affine2& world, const Rect& local) {
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.w, local.y},
                             {local.x, local.y + local.h},
                             {local.x + local.w, local.y + local.h}};
    Vec2 low = world.Apply(corners[0]), high = low;
    for (const Vec2& corner : corners) {
        const Vec2 p = world.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    _calls.push_back({hash,
                      {low.x - kEdgeMargin, low.y - kEdgeMargin, high.x - low.x + 2 * kEdgeMargin,
                       high.y - low.y + 2 * kEdgeMargin}});
}

void DrawList::DrawSprite(const Affine2& world, const Rect& local, const Sprite* sprite,
                          Color tint) {
    Hasher h;
    AddMatrix(h, world).Add(local.x).Add(local.y).Add(local.w).Add(local.h);
    h.Add(sprite ? sprite->def.get() : nullptr).Add(tint.r).Add(tint.g).Add(tint.b).Add(tint.a);
    Add(h.Value(), world, local);
}

void DrawList::DrawText(const Affine2& world, Vec2 origin, std::string_view utf8, float size,
                        Color color, bool bold) {
    Hasher h;
    AddMatrix(h, world).Add(origin.x).Add(origin.y).Add(utf8).Add(size).Add(bold);
    h.Add(color.r).Add(color.g).Add(color.b).Add(color.a);
    float width = 0;
    for (auto c : DecodeUtf8(utf8)) width += _metrics.Advance(c.value, size);
    const float descent = _metrics.LineHeight(size) - _metrics.Ascent(size);
    Add(h.Value(), world, {origin.x, origin.y - descent, width, _metrics.LineHeight(size)});
}

DrawList::Change DrawList::Compare(const DrawList& before) const {
    if (_calls.size() != before._calls.size()) return {true, std::nullopt};
    std::optional<Rect> area;
    for (size_t i = 0; i < _calls.size(); ++i) {
        if (_calls[i].hash == before._calls[i].hash) continue;
        // Both places count: the old one must be painted over and the new one filled.
        const Rect both = Union(_calls[i].bounds, before._calls[i].bounds);
        area = area ? Union(*area, both) : both;
    }
    if (!area) return {};
    // The limit is 0.5 * 1080 * 1920 = 1,036,800 square units; a changed strip 1080 wide and 1000
    // high exceeds it.
    if (area->w * area->h > kLargestPartialShare * kCanvasWidth * kCanvasHeight)
        return {true, std::nullopt};
    return {true, area};
}

}  // namespace engine
