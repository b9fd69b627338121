/*
 * Parses hex colour strings and inverts affine transforms; both report failure by returning false
 * and write `out` only once success is certain.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* hex, Color& out) {
    if (!hex || hex[0] != '#') return false;
    size_t len = std::strlen(hex + 1);
    if (len != 6 && len != 8) return false;
    // Alpha keeps this 255 when only six digits are given.
    int channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < len / 2; ++i) {
        int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        // For "#FF8000", i = 1 reads '8' and '0', giving 8 * 16 + 0 = 128.
        channels[i] = hi * 16 + lo;
    }
    out = Rgb(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool Affine2::Invert(Affine2& out) const {
    float det = a * d - b * c;
    // A transform that flattens the plane (a zero scale, say) has no inverse.
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // The inverse must undo the move after the linear part, so the offset goes through the new
    // matrix, negated. `out` must be another object than this one: `a` to `d` are read after its
    // first fields are written.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

}  // namespace engine
