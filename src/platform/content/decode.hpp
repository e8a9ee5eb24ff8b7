#pragma once

#include <array>
#include <map>
#include <optional>

#include "platform/content/node.hpp"
#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// Where a value is being read. Both are null in a data asset.
struct DecodeScope {
    Object* object = nullptr;  ///< The object whose component is being filled.
    Object* root = nullptr;    ///< The top of the copy; references do not reach past it.

    /// `.` is the object and `..` its parent. A name is looked for below the object, then below each of its parents
    /// in turn, so the nearest wins; further names after `/` are looked for below that one.
    Object& Resolve(const Node& where, std::string_view path) const;
};

// A type that content can hold has a `Decode` beside it, which throws through `Node::Fail`.

void Decode(const Node& node, bool& out, const DecodeScope& scope);
void Decode(const Node& node, int& out, const DecodeScope& scope);
void Decode(const Node& node, float& out, const DecodeScope& scope);
void Decode(const Node& node, std::string& out, const DecodeScope& scope);
/// `[x, y]`, or one number for both.
void Decode(const Node& node, Vec2& out, const DecodeScope& scope);
/// `[x, y]` or `[x, y, z]`.
void Decode(const Node& node, Vec3& out, const DecodeScope& scope);
/// `"#rrggbb"` or `"#rrggbbaa"`.
void Decode(const Node& node, Color& out, const DecodeScope& scope);
/// `[x, y, width, height]`.
void Decode(const Node& node, Box& out, const DecodeScope& scope);
void Decode(const Node& node, Layer& out, const DecodeScope& scope);
void Decode(const Node& node, LayerMask& out, const DecodeScope& scope);
void Decode(const Node& node, Template& out, const DecodeScope& scope);
void Decode(const Node& node, Callback& out, const DecodeScope& scope);
void Decode(const Node& node, Node& out, const DecodeScope& scope);

/// An object of the same copy, or that object's first component that is a `T`.
template <class T>
void Decode(const Node& node, Ref<T>& out, const DecodeScope& scope) {
    out = {};
    if (node.IsNone()) return;
    Object& object = scope.Resolve(node, node.Text());
    if constexpr (std::is_same_v<T, Object>) {
        out = &object;
    } else {
        out = object.Get<T>();
        if (!out) node.Fail("'" + object.name + "' lacks the component that '" + node.key + "' needs");
    }
}

template <class T>
void Decode(const Node& node, std::vector<T>& out, const DecodeScope& scope) {
    out.clear();
    for (const Node& item : node.List()) Decode(item, out.emplace_back(), scope);
}

template <class T, std::size_t N>
void Decode(const Node& node, std::array<T, N>& out, const DecodeScope& scope) {
    if (node.List().size() != N) node.Fail("expected a list of " + std::to_string(N));
    for (std::size_t i = 0; i < N; ++i) Decode(node.items[i], out[i], scope);
}

template <class T, class Compare>
void Decode(const Node& node, std::map<std::string, T, Compare>& out, const DecodeScope& scope) {
    out.clear();
    for (const Node& item : node.Map()) Decode(item, out[item.key], scope);
}

template <class T>
void Decode(const Node& node, std::optional<T>& out, const DecodeScope& scope) {
    out.reset();
    if (!node.IsNone()) Decode(node, out.emplace(), scope);
}

}  // namespace tv
