/*
 * Records what a canvas paints and feeds pointer events to a world, so that UI tests can check
 * shapes and taps without a real screen. RecordingPainter turns each draw call into one Shape made
 * of triangles, stamped with the number of clips in force. UiTest queues an event and runs a frame
 * for it, so its effects can be read as soon as the call returns.
 */
#pragma once

#include <vector>

#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect.hpp"
#include "support/world_test.hpp"

namespace tv {

/// Everything a painter was asked to draw, as triangles in its units.
class RecordingPainter final : public Painter {
public:
    struct Shape {
        Sprite sprite;
        Paint paint;
        std::vector<Vec2> triangles;  ///< Three corners each.
        int clips = 0;                ///< Clips in force.

        float Area() const;
        Box Bounds() const;
    };

    void Draw(const Sprite& sprite, const Affine& toWorld, const Paint& paint) override {
        DrawRegion(sprite, {{0.f, 0.f}, {1.f, 1.f}}, sprite ? sprite->bounds : Box{}, toWorld, paint);
    }
    void DrawRegion(const Sprite& sprite, Box /*uv*/, Box area, const Affine& toWorld, const Paint& paint) override {
        const Vec2 a = toWorld.Point(area.min), b = toWorld.Point({area.max.x, area.min.y}),
                   c = toWorld.Point(area.max), d = toWorld.Point({area.min.x, area.max.y});
        // Corners run a, b, c, d around the area and are split along a to c. They are transformed
        // one by one, so a turned area is recorded truly.
        shapes.push_back({sprite, paint, {a, b, c, a, c, d}, clips});
    }
    void DrawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint) override {
        Shape shape{sprite, paint, {}, clips};
        for (const Vertex& vertex : vertices) shape.triangles.push_back(vertex.position);
        shapes.push_back(std::move(shape));
    }
    void PushClip(Box area) override {
        ++clips;
        // Kept after the clip is popped, so a test can read it once drawing is over.
        lastClip = area;
    }
    void PopClip() override { --clips; }
    Box View() const override { return {}; }
    float PixelsPerUnit() const override { return pixelsPerUnit; }

    float Area() const;

    std::vector<Shape> shapes;
    float pixelsPerUnit = 1.f;
    int clips = 0;
    Box lastClip;
};

inline float RecordingPainter::Shape::Area() const {
    float area = 0.f;
    // Half the cross product of two sides: {0, 0}, {2, 0}, {2, 1} give |2 * 1 - 0 * 2| / 2 = 1.
    // The absolute value makes the winding irrelevant.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 u = triangles[i + 1] - triangles[i], v = triangles[i + 2] - triangles[i];
        area += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return area;
}

inline Box RecordingPainter::Shape::Bounds() const {
    // Starting from a real corner keeps the origin out of the box. A shape without triangles
    // throws here.
    Box box{triangles.at(0), triangles.at(0)};
    for (const Vec2& corner : triangles) {
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
    }
    return box;
}

inline float RecordingPainter::Area() const {
    float area = 0.f;
    for (const Shape& shape : shapes) area += shape.Area();
    return area;
}

/// A world with a screen of a chosen size, whose pointer goes through the real input queue.
class UiTest : public WorldTest {
protected:
    UiTest() { SetScreen({960.f, 640.f}); }

    void SetScreen(Vec2 pixels) { world_.Use<Screen>().size = pixels; }

    /// A template written in place, laid out.
    Ref<Object> MakeUi(std::string yaml) {
        Ref<Object> made = Make(std::move(yaml));
        // Positions and sizes are settled by this frame; reading them earlier would miss the
        // layout.
        Step();
        return made;
    }
    Rect& RectAt(const Ref<Object>& root, std::string_view path) { return *root->Child(path)->Get<Rect>(); }
    Vec2 At(const Ref<Object>& root, std::string_view path) { return RectAt(root, path).ScreenCenter(); }

    void Press(Vec2 point) {
        input().QueuePress(point);
        Step();
    }
    void MoveTo(Vec2 point) {
        input().QueueMove(point);
        Step();
    }
    void Release(Vec2 point) {
        input().QueueRelease(point);
        Step();
    }
    void Tap(Vec2 point) {
        // Press and release fall in separate frames.
        Press(point);
        Release(point);
    }
};

inline void ExpectBoxNear(const Box& actual, const Box& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
    EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

}  // namespace tv
