// A crowd that looks for its neighbours: every unit moves, then asks for the colliders around it, as fighting units do.

#include "query_bench.hpp"

#include <chrono>

#include "platform/content/content.hpp"
#include "platform/core/paths.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace tv {

namespace {

class Seeker final : public Component {
public:
    Vec2 velocity{1.f, 0.f};
    std::size_t seen = 0;

    void Update() override {
        Object& self = object();
        self.SetLocalPosition(Vec2(self.localPosition) + velocity * Time::Delta());
        // A unit past 10 sideways or 4 up or down turns back, which keeps the crowd from thinning
        // out.
        if (self.localPosition.x < -10.f || self.localPosition.x > 10.f) velocity.x = -velocity.x;
        if (self.localPosition.y < -4.f || self.localPosition.y > 4.f) velocity.y = -velocity.y;
        seen += Physics::OverlapCircleAll(Vec2(self.localPosition), 1.5f).size();
    }
};

}  // namespace

double RunQueryBench(int units) {
    Content content(ContentFolder());
    World world(content, 1);
    for (int i = 0; i < units; ++i) {
        Object& unit = SceneRoot().NewInactiveChild("unit");
        // Fills a grid of 40 columns and 16 rows, 0.5 apart: unit 41 starts at (-9.5, -3.5). From
        // unit 640 on the places repeat, but unit 640 moves at (0.8, 0.1) and unit 0 at (0.5, 0),
        // so these two drift apart.
        unit.SetLocalPosition(
            {static_cast<float>(i % 40) * 0.5f - 10.f, static_cast<float>(i / 40 % 16) * 0.5f - 4.f, 0.f});
        unit.Attach<Seeker>().velocity = {0.5f + static_cast<float>(i % 7) * 0.1f, static_cast<float>(i % 3) * 0.1f};
        Object& body = unit.NewInactiveChild("body");
        body.Attach<CircleCollider>().SetRadius(0.3f);
        body.SetActive(true);
        unit.SetActive(true);
    }
    // These 60 frames are not timed, so the cost of starting up stays out of the figure.
    for (int frame = 0; frame < 60; ++frame) world.Step();
    const int frames = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) world.Step();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    // The mean over the 300 timed frames: 600 ms in total give 2 ms a frame.
    return spent.count() / frames;
}

}  // namespace tv
