/*
 * Keeps the list of the running world's UI spaces and finds the graphic under a screen point.
 * Constructing the state also registers two systems with the world, one for the input phase and
 * one for the layout phase, and both work on this same state. The layout leaves each space's hits
 * in drawing order, so a hit test walks the spaces and then their hits from the top down.
 */
#include "platform/ui/ui_state.hpp"

#include <algorithm>
#include <tuple>

#include "platform/input/input.hpp"

namespace tv {
namespace {

class UiPointerSystem final : public System {
public:
    explicit UiPointerSystem(UiState& state) : System(Phase::Input), state_(state) {}

    void Step() override { UiPointer::Step(state_); }
    void OnSceneChange() override {
        state_.press.reset();
        state_.focused = {};
    }

private:
    UiState& state_;
};

class UiLayoutSystem final : public System {
public:
    explicit UiLayoutSystem(UiState& state) : System(Phase::Layout), state_(state) {}

    void Step() override { UiLayout::Run(state_); }

private:
    UiState& state_;
};

/// Later in drawing is greater: screen canvases over world ones, then by sorting and depth, then by arrival.
auto DrawingKey(const UiSpaceEntry& entry, std::size_t index) {
    // Tuples compare from the left, so the leading 1 puts a canvas with order -5 above a renderer
    // with order 100.
    if (const auto* canvas = dynamic_cast<const Canvas*>(entry.component)) {
        return std::tuple(1, 0, canvas->sortingOrder, 0.f, index);
    }
    // The cast is unchecked: a component that joins must be either a Canvas or a Renderer.
    const auto& renderer = static_cast<const Renderer&>(*entry.component);
    // Depth is negated, so z = 1 (key -1) counts as above z = 2 (key -2).
    return std::tuple(0, static_cast<int>(renderer.sortingLayer), renderer.sortingOrder,
                      -renderer.object().Position().z, index);
}

}  // namespace

UiState::UiState() {
    // Pointer events follow this frame's input, so the input must step first.
    world().Use<Input>();
    world().Provide(std::make_shared<UiPointerSystem>(*this));
    world().Provide(std::make_shared<UiLayoutSystem>(*this));
}

void UiState::Join(UiSpace& space, Component& component) {
    spaces.push_back({&space, &component, {}});
}

void UiState::Leave(const UiSpace& space) {
    std::erase_if(spaces, [&](const UiSpaceEntry& entry) { return entry.space.get() == &space; });
}

// The pointers lead into `spaces`, so they must not be kept across a Join or Leave.
std::vector<const UiSpaceEntry*> UiState::TopFirst() const {
    std::vector<std::pair<decltype(DrawingKey(spaces[0], 0)), const UiSpaceEntry*>> keyed;
    for (std::size_t i = 0; i < spaces.size(); ++i) {
        // Entries whose space has gone are left out, so callers may dereference `space`. The index
        // makes each key unique, so the unstable sort still gives a fixed order.
        if (spaces[i].space) keyed.emplace_back(DrawingKey(spaces[i], i), &spaces[i]);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const UiSpaceEntry*> order;
    for (const auto& [key, entry] : keyed) order.push_back(entry);
    return order;
}

Graphic* UiState::Hit(Vec2 screenPoint, const UiSpace* only) const {
    for (const UiSpaceEntry* entry : TopFirst()) {
        if (only && entry->space.get() != only) continue;
        const Vec2 point = ScreenToSpace(*entry->space, screenPoint);
        for (auto hit = entry->hits.rbegin(); hit != entry->hits.rend(); ++hit) {
            Graphic* graphic = hit->graphic.get();
            // The clip is tested in the canvas's units, but the area below in the graphic's own.
            if (!graphic || !graphic->IsLive() || (hit->clip && !hit->clip->Contains(point))) continue;
            if (hit->area.Contains(hit->toLocal.Point(point))) return graphic;
        }
    }
    return nullptr;
}

UiState& ui() {
    return world().Use<UiState>();
}

Vec2 ScreenToSpace(const UiSpace& space, Vec2 screenPoint) {
    return space.CanvasToScreen().Inverse().Point(screenPoint);
}

}  // namespace tv
