/*
 * Reads from an SVG tree the parts that make up a drawing, and makes copies of the tree with some
 * parts taken out. One walk collects the parts in document order and, separately, the order in
 * which they are drawn; parents named by attribute are resolved after it, then checked for
 * circles. The parts are finally rearranged into drawing order and their parent indices translated
 * to match. Malformed attributes stop the reading with an error that names the file and, below the
 * root, the element's id. The copying functions find parts by id again, since a part holds no
 * pointer into the tree.
 */
#include "bake/drawing.hpp"

#include <algorithm>
#include <functional>
#include <set>

#include "bake/error.hpp"

namespace tv::bake {

namespace {

/// Elements whose content is not drawn in place.
bool IsDefinition(const xmlNode* node) {
    static const char* const kNames[] = {"defs",     "clipPath",       "mask",          "pattern", "symbol",
                                         "marker",   "filter",         "style",         "title",   "desc",
                                         "metadata", "linearGradient", "radialGradient"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* name) { return IsElement(node, name); });
}

// A container that is not a part has no place of its own in the drawing: what it holds belongs to
// the part around it.
bool IsContainer(const xmlNode* node) {
    return IsElement(node, "g") || IsElement(node, "a") || IsElement(node, "switch");
}

// Both attributes are needed; a group with just one of them is an ordinary container.
bool IsPart(const xmlNode* node) {
    return IsElement(node, "g") && Attribute(node, "id") && Attribute(node, "data-pivot");
}

/// Reads an attribute of `count` numbers.
class AttributeReader {
public:
    AttributeReader(const std::string& file, const xmlNode* node) : file_(file), node_(node) {
        // The root is left out because its parent is the document, not an element; its errors name
        // the file alone.
        if (auto id = Attribute(node, "id"); id && node->parent && node->parent->type == XML_ELEMENT_NODE) {
            where_ = " #" + *id + ":";
        }
    }

    // A missing attribute gives nothing and leaves the choice to the caller, while one that does
    // not parse or has the wrong count is an error.
    std::optional<std::vector<double>> Numbers(const char* name, std::size_t count) const {
        const auto text = Attribute(node_, name);
        if (!text) return std::nullopt;
        auto numbers = ParseNumbers(*text);
        if (!numbers || numbers->size() != count) Error("{} needs {} numbers, not '{}'", name, count, *text);
        return numbers;
    }

    std::optional<Rect> Area(const char* name) const {
        const auto numbers = Numbers(name, 4);
        if (!numbers) return std::nullopt;
        const Rect area{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
        if (area.width <= 0 || area.height <= 0) Error("{} needs a width and a height above 0", name);
        return area;
    }

    std::optional<Slice> ReadSlice() const {
        const auto numbers = Numbers("data-slice", 4);
        if (!numbers) return std::nullopt;
        if (std::any_of(numbers->begin(), numbers->end(), [](double v) { return v < 0; }))
            Error("data-slice has a border below 0");
        return Slice{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
    }

    // The fallback stands in for a missing attribute only; zero or less is an error.
    double Positive(const char* name, double fallback) const {
        const auto numbers = Numbers(name, 1);
        if (numbers && (*numbers)[0] <= 0) Error("{} must be above 0", name);
        return numbers ? (*numbers)[0] : fallback;
    }

    bool Flag(const char* name) const {
        const auto text = Attribute(node_, name);
        if (text && *text != "true" && *text != "false") Error("{} is true or false, not '{}'", name, *text);
        // A missing attribute compares unequal to the text, so it counts as false.
        return text == "true";
    }

    template <class... Args>
    [[noreturn]] void Error(fmt::format_string<Args...> format, Args&&... args) const {
        Fail("{}:{} {}", file_, where_, fmt::format(format, std::forward<Args>(args)...));
    }

private:
    // Held by reference, so the file name must outlive the reader.
    const std::string& file_;
    const xmlNode* node_;
    std::string where_;
};

/// Walks the tree once, finding parts in document order and their order of drawing.
class PartFinder {
public:
    explicit PartFinder(const std::string& file) : file_(file) {}

    // `outer` gathers the transforms of the elements around `node`, and `owner` is the index of
    // the nearest enclosing part, or -1 outside of parts.
    void Visit(const xmlNode* node, const Affine& outer, int owner) {
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (!IsElement(child) || IsDefinition(child)) continue;
            const AttributeReader reader(file_, child);
            Affine transform = outer;
            if (const auto text = Attribute(child, "transform")) {
                const auto own = ParseTransform(*text);
                if (!own) reader.Error("transform '{}' does not parse", *text);
                transform = outer * *own;
            }
            // Asked before `IsContainer`, since a part is a group too and would otherwise be
            // walked as a plain one.
            if (IsPart(child)) {
                VisitPart(child, transform, owner, reader);
            } else if (IsContainer(child)) {
                Visit(child, transform, owner);
            } else {
                Drawn(owner);
            }
        }
    }

    std::vector<Part> parts;           ///< In document order.
    std::vector<int> order;            ///< Indices into `parts`, back to front.
    std::vector<std::string> parents;  ///< `data-parent` of each part, or empty.

private:
    void VisitPart(const xmlNode* node, const Affine& transform, int owner, const AttributeReader& reader) {
        Part part;
        part.id = *Attribute(node, "id");
        if (part.id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") !=
            std::string::npos)
            reader.Error("a part's id holds only letters, digits, - and _");
        if (std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.id == part.id; }))
            reader.Error("two parts have this id");
        // `IsPart` has made sure that the attribute is there, so the result can be used without a
        // check.
        const auto pivot = *reader.Numbers("data-pivot", 2);
        // The part's own transform is already included, so pivot and box are in the root's
        // coordinates, whatever the nesting.
        part.pivot = transform({pivot[0], pivot[1]});
        part.parent = owner;
        part.hidden = reader.Flag("data-hidden");
        if (const auto box = reader.Area("data-box")) part.box = transform.Bound(*box);
        part.slice = reader.ReadSlice();
        parents.push_back(Attribute(node, "data-parent").value_or(""));
        // The part is stored before its content is visited, so that nested parts can refer to it
        // by index. They append to the same vectors, which may move the elements, so no reference
        // to a part is kept across the visit. `parts`, `parents` and `drawn_` grow together and
        // share their indices.
        const int index = static_cast<int>(parts.size());
        parts.push_back(std::move(part));
        drawn_.push_back(false);
        Visit(node, transform, index);
        Drawn(index);  // one that draws nothing of its own comes after what it holds
    }

    /// `owner` draws a shape of its own: it goes in front of the parts it holds that came before.
    void Drawn(int owner) {
        // The first shape of its own fixes a part's place. If a body holds an arm and then a path,
        // the order is arm, body; with the path first it is body, arm. Shapes outside of parts
        // have no owner and are passed over.
        if (owner < 0 || drawn_[owner]) return;
        drawn_[owner] = true;
        order.push_back(owner);
    }

    const std::string& file_;
    std::vector<bool> drawn_;
};

}  // namespace

Drawing ReadDrawing(const SvgDocument& document, const std::string& file) {
    const xmlNode* root = document.Root();
    const AttributeReader reader(file, root);
    Drawing drawing;
    const auto viewBox = reader.Area("viewBox");
    if (!viewBox) reader.Error("the root needs a viewBox");
    drawing.viewBox = *viewBox;
    drawing.scale = reader.Positive("data-scale", 1);
    drawing.density = reader.Positive("data-density", 2);
    drawing.rig = Attribute(root, "data-rig").value_or("");
    drawing.slice = reader.ReadSlice();
    drawing.portrait = reader.Area("data-portrait");
    if (drawing.portrait && drawing.portrait->width != drawing.portrait->height)
        reader.Error("data-portrait is a square: its width and height are equal");

    PartFinder finder(file);
    finder.Visit(root, Affine{}, -1);
    // Done after the walk, so `data-parent` may name a part that comes later in the document. It
    // replaces the parent given by nesting.
    for (std::size_t i = 0; i < finder.parts.size(); ++i) {
        const std::string& parent = finder.parents[i];
        if (parent.empty()) continue;
        const auto found =
            std::find_if(finder.parts.begin(), finder.parts.end(), [&](const Part& p) { return p.id == parent; });
        if (found == finder.parts.end() || found->id == finder.parts[i].id)
            Fail("{}: #{}: data-parent names #{}, which is not another part", file, finder.parts[i].id, parent);
        finder.parts[i].parent = static_cast<int>(found - finder.parts.begin());
    }
    // Nesting alone cannot form a circle, but a named parent can. If arm (1) lies in body (0) and
    // body names arm, the walk from 0 goes to 1 and back to 0, which is already in `seen`. Code
    // that follows parents upwards relies on this to end.
    for (std::size_t i = 0; i < finder.parts.size(); ++i) {
        std::set<int> seen{static_cast<int>(i)};
        for (int at = finder.parts[i].parent; at >= 0; at = finder.parts[at].parent)
            if (!seen.insert(at).second) Fail("{}: #{}: its parents go round in a circle", file, finder.parts[i].id);
    }

    std::vector<int> position(finder.parts.size());
    // Turns `order` around: from a part's index in the document to its place in the drawing. For
    // the order 1, 0 the part 0 gets place 1, and a parent index of 0 becomes 1.
    for (std::size_t i = 0; i < finder.order.size(); ++i) position[finder.order[i]] = static_cast<int>(i);
    for (int index : finder.order) {
        Part part = finder.parts[index];
        // A parent may stand after its child in the result, as the order is that of drawing, so
        // readers must not count on parents coming first.
        if (part.parent >= 0) part.parent = position[part.parent];
        drawing.parts.push_back(std::move(part));
    }
    return drawing;
}

SvgDocument WithoutHidden(const SvgDocument& document, const Drawing& drawing) {
    // Removal works on a copy, so the caller's document stays whole.
    SvgDocument copy = document.Copy();
    // A hidden part that went along with one around it is no longer found, and is then skipped.
    for (const Part& part : drawing.parts)
        if (part.hidden)
            if (xmlNode* node = FindById(copy.Root(), part.id)) Remove(node);
    return copy;
}

// Takes out the parts nested in `part`, leaving its own shapes; what lies outside of it stays in
// the copy. `part` must be present in `document`.
SvgDocument Alone(const SvgDocument& document, const Part& part) {
    SvgDocument copy = document.Copy();
    std::vector<xmlNode*> nested;  // the outermost parts below; what they hold goes with them
    const std::function<void(xmlNode*)> collect = [&](xmlNode* node) {
        for (xmlNode* child = node->children; child; child = child->next) {
            if (IsPart(child)) {
                nested.push_back(child);
            } else if (IsElement(child)) {
                collect(child);
            }
        }
    };
    // Nodes are gathered first and removed afterwards, because removing one during the walk would
    // break the step to its next sibling.
    collect(FindById(copy.Root(), part.id));
    for (xmlNode* node : nested) Remove(node);
    return copy;
}

}  // namespace tv::bake
