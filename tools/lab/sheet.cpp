// `sheet`: every unit in its poses on one picture, so that drawings and clips can be looked over side by side.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lab.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/controller.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/content/content.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/paths.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/render/drawing.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/text.hpp"

namespace tv::lab {
namespace {

/// A pose: the state that a unit's controller enters from its first state when it starts to run (`run`) or takes a
/// trigger, held at a moment of its clip. A negative moment counts back from the clip's end; a move is held where it
/// lands, at the first event of its state that neither starts nor ends the clip.
struct Pose {
    const char* name;
    const char* parameter;
    float seconds;
    bool atLanding = false;
};

/// A death has faded out in its last 0.3 s.
constexpr Pose kPoses[] = {
    {"stand", nullptr, 0.7f},        {"run", "run", 0.f},   {"attack", "atk1", 0.35f, true},
    {"skill", "skill1", 0.5f, true}, {"hit", "hit", 0.05f}, {"dead", "dead", -0.4f},
};
constexpr int kPoseCount = static_cast<int>(std::size(kPoses));

/// World units of one pose's cell and of the label before a row; pixels to a world unit.
constexpr float kCellWidth = 1.7f, kCellHeight = 1.6f, kLabelWidth = 1.1f, kHeader = 0.5f;
constexpr float kPixelsPerUnit = 64.f;
constexpr int kRowsPerGroup = 26;

constexpr const char* kLabel = R"(
scale: 0.01
WorldCanvas: {sortingLayer: Interface}
Rect: {size: [160, 40]}
children:
  text:
    Rect: {anchorMin: [0, 0], anchorMax: [1, 1]}
    Text: {font: Bold, fontSize: 26, minSize: 14, outline: 2.5, color: "#fdf6e3"}
)";

/// What a unit is drawn with.
struct Unit {
    std::string id;
    const SpriteSheet* sheet = nullptr;
    Asset<AnimatorController> controller;
    Vec2 scale{1.f};
};

/// The scale a unit is drawn at: its own, or smaller for one that would not fit its cell, so that the big ones stand
/// apart and can be told from each other.
Vec2 FitCell(const SpriteSheet& sheet, Vec2 scale) {
    const Sprite whole = Sprite::Load(sheet.path);
    if (!whole) return scale;
    const Vec2 room{kCellWidth - 0.1f, kCellHeight - 0.3f};
    const Vec2 size = Vec2{whole->bounds.Size().x, whole->bounds.max.y} / 100.f * glm::abs(scale);
    const float fit = std::min({1.f, room.x / size.x, room.y / size.y});
    return scale * fit;
}

/// Every unit template that shows a puppet, by its file's name.
std::vector<Unit> UnitTemplates(Content& content, World& world) {
    std::vector<Unit> units;
    for (const std::string& path : content.List("npc")) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.starts_with('_')) continue;
        Ref<Object> copy = Template::Load(path).InstantiateInactive();
        const Ref<Puppet> puppet = copy->GetInChildren<Puppet>(Search::All);
        const Ref<Animator> animator = copy->GetInChildren<Animator>(Search::All);
        if (puppet && puppet->Sheet() && animator && animator->controller) {
            units.push_back({name, puppet->Sheet(), animator->controller,
                             FitCell(*puppet->Sheet(), puppet->object().WorldScale())});
        }
        copy->Destroy();
        world.Step();
    }
    return units;
}

/// The drawings of units that no template shows yet, each on its rig's fighter.
void AddLooseDrawings(Content& content, std::vector<Unit>& units) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "art/units")) {
        if (entry.path().extension() == ".svg" && !entry.path().stem().string().starts_with('_')) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files) {
        const SpriteSheet* sheet = SpriteSheet::Load("units/" + file.stem().string());
        if (!sheet || sheet->rig.empty()) continue;
        if (std::ranges::any_of(units, [&](const Unit& unit) { return unit.sheet == sheet; })) continue;
        const std::string fighter = "rigs/" + sheet->rig + "-fighter";
        if (!content.Has(fighter)) throw std::runtime_error(file.filename().string() + ": no fighter for its rig");
        units.push_back({file.stem().string(), sheet, LoadAsset<AnimatorController>(fighter)});
    }
}

void Label(const std::string& text, Vec2 at) {
    Ref<Object> label = Template::Load("lab/sheet-label").Instantiate(Vec3{at, 0.f});
    label->GetInChildren<Text>()->text = text;
}

/// The state that the pose shows, or -1 when the controller has no way into one.
int PoseState(const AnimatorController& rig, const Pose& pose, const char* suffix = "") {
    const AnimatorController::Layer& layer = rig.layers[0];
    if (!pose.parameter) return layer.start;
    // A hero enters its skill by the skill's bool ("skill1bool") rather than by its trigger.
    const int parameter = rig.FindParameter(std::string(pose.parameter) + suffix);
    if (parameter < 0) return *suffix ? -1 : PoseState(rig, pose, "bool");
    const auto leads = [&](const AnimatorController::Transition& go) {
        if (go.trigger == parameter) return true;
        return std::ranges::any_of(go.conditions, [&](const AnimatorController::Condition& condition) {
            return condition.parameter == parameter && condition.test == AnimatorController::Condition::Test::True;
        });
    };
    for (const auto* list : {&layer.fromAny, &layer.states[layer.start].transitions}) {
        const auto found = std::ranges::find_if(*list, leads);
        if (found != list->end()) return found->to;
    }
    return *suffix ? -1 : PoseState(rig, pose, "bool");
}

float PoseSeconds(const AnimatorController::State& state, const Pose& pose) {
    if (pose.atLanding) {
        for (const Clip::Event& event : state.events) {
            if (event.method != "OnAnimationStart" && event.method != "OnAnimationEnd") return event.time;
        }
    }
    return pose.seconds < 0.f ? state.clip->length + pose.seconds : pose.seconds;
}

/// Holds the unit still in the pose: speed 0 keeps the clip at its moment and fires none of its events. A pose that
/// the unit's controller cannot reach leaves its cell empty.
void Place(const Unit& unit, const Pose& pose, Vec2 feet) {
    const AnimatorController& rig = *unit.controller;
    const int state = PoseState(rig, pose);
    if (state < 0 || !rig.layers[0].states[state].clip) return;
    const AnimatorController::State& shown = rig.layers[0].states[state];

    Object& object = SceneRoot().NewInactiveChild(unit.id + " " + pose.name);
    object.SetLocalPosition({feet.x, feet.y, 0.f});
    object.SetLocalScale(unit.scale);
    Puppet& puppet = object.Attach<Puppet>();
    puppet.shadow = {0.55f, 0.13f};
    puppet.SetSheet(unit.sheet);
    Animator& animator = object.Attach<Animator>();
    animator.controller = unit.controller;
    animator.speed = 0.f;
    object.SetActive(true);
    animator.SetBool("run", pose.parameter && std::string_view(pose.parameter) == "run");
    const float length = shown.clip->length;
    animator.Play(shown.name, 0, std::clamp(PoseSeconds(shown, pose) / length, 0.f, 1.f));
}

}  // namespace

Json Sheet(const Options& options, const std::string& file) {
    Content content(ContentFolder());
    content.Add("lab/sheet-label", kLabel);
    World world(content, options.seed);
    std::vector<Unit> units = UnitTemplates(content, world);
    AddLooseDrawings(content, units);
    if (units.empty()) throw std::runtime_error("there is no unit to draw");

    const int groups = (static_cast<int>(units.size()) + kRowsPerGroup - 1) / kRowsPerGroup;
    const int rows = (static_cast<int>(units.size()) + groups - 1) / groups;
    const float groupWidth = kLabelWidth + kPoseCount * kCellWidth;
    const Vec2 size{groups * groupWidth, kHeader + rows * kCellHeight};

    for (int group = 0; group < groups; ++group) {
        const float left = group * groupWidth;
        for (int pose = 0; pose < kPoseCount; ++pose) {
            Label(kPoses[pose].name, {left + kLabelWidth + (pose + 0.5f) * kCellWidth, size.y - kHeader * 0.5f});
        }
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int group = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
        const float left = group * groupWidth, top = size.y - kHeader - row * kCellHeight;
        Label(units[i].id, {left + kLabelWidth * 0.5f, top - kCellHeight * 0.5f});
        for (int pose = 0; pose < kPoseCount; ++pose) {
            const Vec2 feet{left + kLabelWidth + (pose + 0.5f) * kCellWidth, top - kCellHeight + 0.25f};
            Place(units[i], kPoses[pose], feet);
        }
    }

    Object& eye = SceneRoot().NewInactiveChild("camera");
    eye.SetLocalPosition({size.x * 0.5f, size.y * 0.5f, -10.f});
    Camera& camera = eye.Attach<Camera>();
    // A view narrower than 3:2 is as wide as 3:2 of its height would be, and grows taller to suit the screen.
    camera.orthographicSize = std::min(size.y * 0.5f, size.x / 3.f);
    camera.background = Color{0.78f, 0.85f, 0.69f, 1.f};
    eye.SetActive(true);

    const Vec2 pixels{std::round(size.x * kPixelsPerUnit), std::round(size.y * kPixelsPerUnit)};
    world.Use<Screen>().size = pixels;
    world.Use<Drawing>();
    Display display(Display::Options{.size = pixels, .hidden = true, .vsync = false});
    world.Step();
    world.Step();
    if (!display.SaveFrame(file)) throw std::runtime_error("could not save " + file);
    return {{"units", units.size()}, {"poses", kPoseCount}};
}

}  // namespace tv::lab
