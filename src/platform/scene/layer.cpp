/*
 * Finds a layer's index by its position in the project's list; an unknown name logs a fault and
 * gives layer 0.
 */
#include "platform/scene/layer.hpp"

#include <algorithm>
#include <string>

#include "platform/content/content.hpp"
#include "platform/core/log.hpp"

namespace tv {

Layer Layer::Named(std::string_view name) {
    const std::vector<std::string>& layers = content().Layers();
    const auto found = std::ranges::find(layers, name);
    if (found == layers.end()) {
        Log::Fault("unknown layer '" + std::string(name) + "'");
        return {};
    }
    return {static_cast<std::uint8_t>(found - layers.begin())};
}

}  // namespace tv
