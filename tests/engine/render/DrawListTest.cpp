#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

struct Scene {
    std::vector<std::function<void(DrawList&)>> calls;
};

void Record(DrawList& list, const Scene& scene) {
    list.BeginFrame(Color::Black());
    for (auto& call : scene.calls) call(list);
}

Affine2 At(float x, float y) {
    Affine2 m;
    m.tx = x;
    m.ty = y;
    return m;
}

std::function<void(DrawList&)> Quad(float x, float y, float size = 100) {
    return [=](DrawList& list) {
        list.DrawSprite(At(x, y), {-size / 2, -size / 2, size, size}, nullptr, Color::White());
    };
}

std::function<void(DrawList&)> Label(float x, float y, std::string text) {
    return [=](DrawList& list) {
        list.DrawText(At(x, y), {0, 0}, text, 40, Color::White(), false);
    };
}

bool Covers(const Rect& area, float x, float y) {
    return x >= area.x && x <= area.x + area.w && y >= area.y && y <= area.y + area.h;
}

TEST(DrawList, AFrameIsRedrawnOnlyWhereItsCallsChanged) {
    FixedFontMetrics metrics;
    const Scene board{{Quad(0, 0, 1000), Quad(-200, 300), Label(-300, -400, "100")}};
    struct Case {
        const char* what;
        Scene next;
        bool any;
        bool partial;
    };
    const std::vector<Case> cases = {
        {"the same calls", board, false, false},
        {"one quad moved",
         {{Quad(0, 0, 1000), Quad(-180, 300), Label(-300, -400, "100")}},
         true,
         true},
        {"a text changed",
         {{Quad(0, 0, 1000), Quad(-200, 300), Label(-300, -400, "101")}},
         true,
         true},
        {"a call added",
         {{Quad(0, 0, 1000), Quad(-200, 300), Label(-300, -400, "100"), Quad(0, 0)}},
         true,
         false},
        {"the background resized",
         {{Quad(0, 0, 1100), Quad(-200, 300), Label(-300, -400, "100")}},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList shown(metrics), next(metrics);
        Record(shown, board);
        Record(next, c.next);
        const DrawList::Change change = next.Compare(shown);
        EXPECT_EQ(change.any, c.any);
        EXPECT_EQ(change.area.has_value(), c.partial);
    }
}

TEST(DrawList, TheRedrawnAreaHoldsWhereACallWasAndWhereItIsNow) {
    FixedFontMetrics metrics;
    DrawList shown(metrics), next(metrics);
    Record(shown, {{Quad(0, 0, 1000), Quad(-200, 300)}});
    Record(next, {{Quad(0, 0, 1000), Quad(100, 350)}});
    const auto change = next.Compare(shown);
    ASSERT_TRUE(change.area);
    for (auto [x, y] : {std::pair{-250.f, 250.f}, {-150.f, 350.f}, {150.f, 400.f}, {50.f, 300.f}})
        EXPECT_TRUE(Covers(*change.area, x, y)) << x << ", " << y;
    EXPECT_FALSE(Covers(*change.area, 0, -200)) << "the unchanged background below";
}

}  // namespace
}  // namespace engine
