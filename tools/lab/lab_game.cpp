#include "lab_game.hpp"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "platform/app/game.hpp"
#include "platform/app/settings.hpp"
#include "platform/app/window_loop.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/paths.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/locale/texts.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect.hpp"
#include "pvp/random_add_bot_pvp.hpp"
#include "server/embedded/connect.hpp"

namespace tv::lab {
namespace {

/// Frames a pointer rests between its moves, so that a press, a drag and a release each have a frame of their own.
constexpr int kFramesPerTouch = 2;
constexpr int kDragSteps = 12;
constexpr const char* kStartTime = "2027-01-01T09:00:00Z";

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarkvale-lab-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no folder can be made for the saves");
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

LabGame::LabGame(const Options& options)
    : options_(options),
      size_(static_cast<float>(options.width), static_cast<float>(options.height)),
      content_(ContentFolder()),
      world_(content_, options.seed) {
    auto& device = world_.Provide(std::make_shared<Device>());
    device.keepLog = true;
    device.language = options.language;
    // Time in the lab starts at a fixed moment, so that a seed and the same commands give the same game.
    device.clock.Set(ParseIsoTime(kStartTime)->utc);
    Launch launch{.dataFolder = options.dataDir, .server = options.server};
    if (launch.dataFolder.empty()) launch.dataFolder = scratch_.emplace().path;
    // The built-in server keeps the lab's time, so that a `clock` command moves the online time with the device's.
    const Clock* clock = &device.clock;
    launch.connect = [launch, clock] {
        return server::ConnectGameServer(
            launch.server, launch.dataFolder, {}, [clock] { return clock->UtcNow(); }, [] { return MakeLadder(); });
    };
    // The settings file of the person at this machine plays no part: the lab's run depends on its options alone.
    Settings settings;
    settings.language = options.language;
    if (const std::string refusal = PrepareGameWorld(world_, launch, settings); !refusal.empty()) {
        throw std::runtime_error(texts().Get(refusal));
    }
    world_.Provide(std::make_shared<Audio>(AudioOutput::None));
    world_.Use<Screen>().size = size_;
    if (content_.Has("scenes/loadingFirst")) world_.LoadSceneNow("loadingFirst");
}

LabGame::~LabGame() = default;

void LabGame::Run(int frames) {
    if (!drawEveryFrame_) {
        if (frames > 0) RunSteps(world_, frames);
        return;
    }
    // Each frame is shown, as the window would: the renderer keeps queuing a frame's commands until then.
    for (int frame = 0; frame < frames; ++frame) {
        RunSteps(world_, 1);
        display_->Present();
    }
}

void LabGame::RunSeconds(double seconds) {
    Run(static_cast<int>(std::lround(seconds * 60.0)));
}

bool LabGame::OpenDisplay() {
    if (display_) return true;
    try {
        display_.emplace(Display::Options{.size = size_, .hidden = true, .vsync = false, .readAhead = readAhead_});
    } catch (const DisplayError& error) {
        std::cerr << error.what() << '\n';
        return false;
    }
    return true;
}

bool LabGame::Shot(const std::string& file) {
    if (!OpenDisplay()) return false;
    Run(1);
    return display_->SaveFrame(file);
}

void LabGame::DrawEveryFrame() {
    // A game drawn all along reads its pictures ahead, as the window does.
    readAhead_ = true;
    if (!OpenDisplay()) throw std::runtime_error("no display can be opened to draw on");
    drawEveryFrame_ = true;
}

std::optional<Vec2> LabGame::WorldToPixel(Vec2 point) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec2 screen = camera->WorldToScreen(point);
    return Vec2{screen.x, size_.y - screen.y};
}

std::optional<Vec2> LabGame::TouchPoint(const Object& object) const {
    if (const auto rect = object.Get<Rect>()) {
        const Vec2 screen = rect->ScreenCenter();
        return Vec2{screen.x, size_.y - screen.y};
    }
    const Vec3 at = object.Position();
    return WorldToPixel({at.x, at.y});
}

void LabGame::Tap(Vec2 topLeftPixel) {
    Input& input = world_.Use<Input>();
    const Vec2 at = ToScreen(topLeftPixel);
    input.QueueMove(at);
    input.QueuePress(at);
    Run(kFramesPerTouch);
    input.QueueRelease(at);
    Run(kFramesPerTouch);
}

void LabGame::Drag(Vec2 from, Vec2 to) {
    Input& input = world_.Use<Input>();
    input.QueueMove(ToScreen(from));
    input.QueuePress(ToScreen(from));
    Run(kFramesPerTouch);
    for (int step = 1; step <= kDragSteps; ++step) {
        input.QueueMove(ToScreen(Mix(from, to, static_cast<float>(step) / kDragSteps)));
        Run(1);
    }
    input.QueueRelease(ToScreen(to));
    Run(kFramesPerTouch);
}

}  // namespace tv::lab
