/*
 * Measures what a frame costs with a crowd of animated puppets. It adds its own clips and
 * controller to the content as text, makes a grid of units that each have a walker, an animator
 * and a puppet, lets them run in, and then times whole world steps. Nothing is read from art
 * files: the drawing is built in code and has no sprites.
 */
#include "platform/animation/crowd_bench.hpp"

#include <chrono>
#include <fstream>
#include <string>

#include "platform/animation/animator.hpp"
#include "platform/animation/controller.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/paths.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace tv {

namespace {

// The targets carry the names of the parts in `SixParts`. Each channel ends on the value it starts
// with, so the loop closes without a jump.
constexpr const char* kClips = R"(
walk:
  length: 0.8
  loop: true
  parts:
    body: {y: {0: -2, 0.2: 1.5, 0.4: -2, 0.6: 1.5, 0.8: -2}, rotation: {0: -4, 0.4: -2, 0.8: -4}}
    head: {y: {0: 0, 0.25: 1, 0.45: 0, 0.65: 1, 0.8: 0}, rotation: {0: 2, 0.4: -2, 0.8: 2}}
    leg-front: {x: {0: 1, 0.4: -1, 0.8: 1}, rotation: {0: 25, 0.4: -25, 0.8: 25}}
    leg-back: {x: {0: -1, 0.4: 1, 0.8: -1}, rotation: {0: -25, 0.4: 25, 0.8: -25}}
    arm-front: {x: {0: -1, 0.4: 1, 0.8: -1}, rotation: {0: -15, 0.4: 15, 0.8: -15}}
    arm-back: {x: {0: 1, 0.4: -1, 0.8: 1}, rotation: {0: 15, 0.4: -15, 0.8: 15}}
)";

// `clips` must match the name under which `RunCrowdBench` adds the clips.
constexpr const char* kController = R"(
clips: bench/crowd-clips
parameters: {run: bool}
layers:
  base:
    start: walk
    states:
      walk: walk
)";

/// Walks to and fro across a field.
class Walker final : public Component {
public:
    Vec2 velocity{1.f, 0.f};

    void Update() override {
        Object& self = object();
        self.SetLocalPosition(Vec2(self.localPosition) + velocity * Time::Delta());
        if (self.localPosition.x < -10.f || self.localPosition.x > 10.f) velocity.x = -velocity.x;
        if (self.localPosition.y < -4.f || self.localPosition.y > 4.f) velocity.y = -velocity.y;
    }
};

// Parent 3 is the body's index in this list, so adding or moving a part means renumbering it. The
// legs have no parent and hang from the unit itself.
SpriteSheet SixParts() {
    SpriteSheet sheet{.path = "bench/crowd", .rig = "biped"};
    sheet.parts = {
        {.name = "leg-back", .pivot = {-6.f, 20.f}},         {.name = "arm-back", .pivot = {10.f, 46.f}, .parent = 3},
        {.name = "leg-front", .pivot = {6.f, 20.f}},         {.name = "body", .pivot = {0.f, 22.f}},
        {.name = "head", .pivot = {0.f, 52.f}, .parent = 3}, {.name = "arm-front", .pivot = {-9.f, 46.f}, .parent = 3},
    };
    return sheet;
}

// Linux gives the peak in kB on the `VmHWM` line, so 20480 becomes 20. Where the file or the line
// is missing the result is 0.
double PeakMib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

}  // namespace

BenchResult RunCrowdBench(int units) {
    // Content and sheet are made before the world and so outlive it; the puppets keep a pointer to
    // the sheet.
    Content content(ContentFolder());
    content.Add("bench/crowd-clips", kClips);
    content.Add("bench/crowd-controller", kController);
    const SpriteSheet sheet = SixParts();
    World world(content, 1);
    const auto controller = LoadAsset<AnimatorController>("bench/crowd-controller");
    for (int i = 0; i < units; ++i) {
        // Starts inactive, so that the controller and the parts are in place before the unit is
        // switched on.
        Object& unit = SceneRoot().NewInactiveChild("unit");
        // 40 columns by 16 rows, half a unit apart: unit 45 stands at (-7.5, -3.5). From unit 640
        // on, the places repeat.
        unit.SetLocalPosition(
            {static_cast<float>(i % 40) * 0.5f - 10.f, static_cast<float>(i / 40 % 16) * 0.5f - 4.f, 0.f});
        unit.Attach<Walker>().velocity = {0.5f + static_cast<float>(i % 7) * 0.1f, static_cast<float>(i % 3) * 0.1f};
        unit.Attach<Animator>().controller = controller;
        unit.Attach<Puppet>().SetSheet(&sheet);
        unit.SetActive(true);
    }
    // One round of frames goes untimed, to keep the cost of starting up out of the average.
    for (int frame = 0; frame < 60; ++frame) world.Step();
    const int frames = units > 4000 ? 120 : 600;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) world.Step();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return {spent.count() / frames, PeakMib()};
}

}  // namespace tv
