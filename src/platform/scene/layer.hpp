#pragma once

#include <cstdint>
#include <string_view>

namespace tv {

/// One of up to 32 named layers, listed with the tags in content/project.yaml. An unknown name is a fault.
struct Layer {
    std::uint8_t index = 0;

    static Layer Named(std::string_view name);
    bool operator==(const Layer&) const = default;
};

/// A set of layers. In content: a name, a list of names, or `all`.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(Layer layer) { return {1u << layer.index}; }
    static LayerMask Of(std::string_view name) { return Of(Layer::Named(name)); }

    constexpr bool Has(Layer layer) const { return (bits >> layer.index) & 1u; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace tv
