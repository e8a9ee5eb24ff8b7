/*
 * Turns nodes of parsed YAML into typed values, with the `Decode` overload chosen by the type of
 * `out`. Composite values go through simpler overloads: vectors and boxes read their floats with
 * `Item`, a layer mask reads layers, and a callback reads its argument as an int. Bad input leaves
 * through `Node::Fail`, which throws. Callbacks use the scope to find other objects through
 * `DecodeScope::Resolve`, while layer names come from the running world's content.
 */
#include "platform/content/decode.hpp"

#include <algorithm>
#include <charconv>

#include "platform/content/component_type.hpp"
#include "platform/content/content.hpp"

namespace tv {
namespace {

// The whole text must be one number in range: as an int, `12` passes while `1.5` stops at the dot
// and fails. `from_chars` takes no leading plus, so that is stepped over first.
template <class Number>
Number ParseNumber(const Node& node) {
    const std::string& text = node.Text();
    Number value{};
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end) node.Fail("'" + text + "' is not a number of this kind");
    return value;
}

// Does not check `index`; callers test the list's length first.
float Item(const Node& node, std::size_t index) {
    float value = 0.f;
    Decode(node.items[index], value, {});
    return value;
}

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

/// The shallowest object of that name within `within`, or `within` itself.
Object* Below(Object& within, std::string_view name) {
    return within.Descendant(name).get();
}

}  // namespace

// Walks the path one name at a time. Only the first step searches outward; later ones look below
// what was reached. So `Door` may be found beside or above the object, but `../Door` only below
// the parent, since `..` has used up the first step. An empty part, as in `Door//Handle`, stays in
// place.
Object& DecodeScope::Resolve(const Node& where, std::string_view path) const {
    if (!object || !root) where.Fail("a reference needs an object to start from");
    Object* at = object;
    bool first = true;
    for (std::string_view rest = path; at;) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (name == "..") {
            // There is no way up from the root: null ends the loop and fails below.
            at = at == root ? nullptr : at->Parent().get();
        } else if (name != "." && !name.empty()) {
            Object* found = nullptr;
            if (first) {
                // Below the object, then below each of its parents in turn, up to the top of the copy.
                for (Object* above = at; above && !found; above = above == root ? nullptr : above->Parent().get()) {
                    found = Below(*above, name);
                }
                if (!found && root->name == name) found = root;
            } else {
                found = Below(*at, name);
            }
            at = found;
        }
        first = false;
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    if (!at) where.Fail("there is no object '" + std::string(path) + "' in this copy");
    return *at;
}

void Decode(const Node& node, bool& out, const DecodeScope&) {
    const std::string& text = node.Text();
    if (text == "true") {
        out = true;
    } else if (text == "false") {
        out = false;
    } else {
        node.Fail("'" + text + "' is neither true nor false");
    }
}

void Decode(const Node& node, int& out, const DecodeScope&) {
    out = ParseNumber<int>(node);
}

void Decode(const Node& node, float& out, const DecodeScope&) {
    out = ParseNumber<float>(node);
}

void Decode(const Node& node, std::string& out, const DecodeScope&) {
    out = node.Text();
}

void Decode(const Node& node, Vec2& out, const DecodeScope&) {
    if (node.IsScalar()) {
        Decode(node, out.x, {});
        out.y = out.x;
        return;
    }
    if (node.List().size() != 2) node.Fail("expected [x, y]");
    out = {Item(node, 0), Item(node, 1)};
}

void Decode(const Node& node, Vec3& out, const DecodeScope&) {
    const std::size_t size = node.List().size();
    if (size != 2 && size != 3) node.Fail("expected [x, y] or [x, y, z]");
    out = {Item(node, 0), Item(node, 1), size == 3 ? Item(node, 2) : 0.f};
}

void Decode(const Node& node, Color& out, const DecodeScope&) {
    const std::string& text = node.Text();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        std::all_of(text.begin() + 1, text.end(), [](char digit) { return HexDigit(digit) >= 0; });
    if (!shaped) node.Fail("'" + text + "' is not a colour such as #rrggbb or #rrggbbaa");
    // Two hex digits give 0 to 255, scaled to 0 to 1: `#ff8000` becomes 1, 128 / 255 or about
    // 0.502, and 0, with alpha 1.
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.f;
    };
    out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.f};
}

void Decode(const Node& node, Box& out, const DecodeScope&) {
    if (node.List().size() != 4) node.Fail("expected [x, y, width, height]");
    const Vec2 min{Item(node, 0), Item(node, 1)};
    // Stored as two corners: [1, 2, 3, 4] gives (1, 2) and (4, 6).
    out = {min, min + Vec2{Item(node, 2), Item(node, 3)}};
}

void Decode(const Node& node, Layer& out, const DecodeScope&) {
    const std::vector<std::string>& layers = content().Layers();
    const auto found = std::ranges::find(layers, node.Text());
    if (found == layers.end()) node.Fail("unknown layer '" + node.scalar + "'");
    // The number is the position in the project's list, so reordering that list renumbers the
    // layers. `ReadProject` caps it at 32 names, which fits the byte.
    out = {static_cast<std::uint8_t>(found - layers.begin())};
}

void Decode(const Node& node, LayerMask& out, const DecodeScope& scope) {
    // `all` has this meaning only as a lone value; inside a list it is looked up as a layer name.
    if (node.IsScalar() && node.scalar == "all") {
        out = LayerMask::All();
        return;
    }
    out = {};
    const auto add = [&](const Node& name) {
        Layer layer;
        Decode(name, layer, scope);
        out = out | LayerMask::Of(layer);
    };
    if (node.IsScalar()) {
        add(node);
    } else {
        for (const Node& name : node.List()) add(name);
    }
}

void Decode(const Node& node, Template& out, const DecodeScope&) {
    out = {};
    if (node.IsNone()) return;
    out = Template::Load(node.Text());
    if (!out) node.Fail("there is no template '" + node.scalar + "'");
}

// Reads `object.method(number)`, where object and number may be left out. `../Door.Open(3)` splits
// into argument 3, object `../Door` and method `Open`; `.Open` means this object alone; a bare
// `Open` searches this object, then each parent in turn.
void Decode(const Node& node, Callback& out, const DecodeScope& scope) {
    out = {};
    if (node.IsNone()) return;
    std::string_view text = node.Text();
    int argument = 0;
    if (text.ends_with(')')) {
        const std::size_t open = text.rfind('(');
        if (open == std::string_view::npos) node.Fail("'" + node.scalar + "' is not a callback");
        // The copy keeps the file and line, so a bad number is reported at the callback.
        Node number = node;
        number.scalar = std::string(text.substr(open + 1, text.size() - open - 2));
        Decode(number, argument, scope);
        text = text.substr(0, open);
    }
    // The method follows the last dot that is not part of `.` or `..`.
    const std::size_t dot = text.rfind('.');
    // A dot before a slash belongs to the path, and a trailing one has no method after it.
    const bool hasObject = dot != std::string_view::npos && dot + 1 < text.size() && text[dot + 1] != '/';
    const std::string_view method = hasObject ? text.substr(dot + 1) : text;
    if (method.empty()) node.Fail("'" + node.scalar + "' names no method");

    const auto bind = [&](Object& object) {
        for (const auto& component : object.ComponentList()) {
            const ComponentType* type = component->Type();
            const ComponentType::Member* member = type ? type->FindMember(method) : nullptr;
            // `call` is null for a field, so a field of that name is passed over.
            if (member && member->call) {
                // `method` views this node's text, so the registered name is passed on instead.
                out = {component.get(), member->name, argument};
                return true;
            }
        }
        return false;
    };
    if (hasObject) {
        Object& object = scope.Resolve(node, text.substr(0, dot).empty() ? "." : text.substr(0, dot));
        if (!bind(object))
            node.Fail("no component of '" + object.name + "' has a method '" + std::string(method) + "'");
        return;
    }
    if (!scope.object) node.Fail("a callback needs an object to start from");
    for (Object* at = scope.object; at; at = at->Parent().get()) {
        if (bind(*at)) return;
    }
    node.Fail("no component here or above has a method '" + std::string(method) + "'");
}

void Decode(const Node& node, Node& out, const DecodeScope&) {
    out = node;
}

}  // namespace tv
