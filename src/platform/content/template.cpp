/*
 * Turns template files into live objects in two stages. `TemplateFile::Plan` runs `Compile` once
 * over a copy of the file's tree, which merges, substitutes and checks it and leaves plans whose
 * fields point into that tree. `BuildCopy` then replays the plan for each copy: `Build` makes all
 * objects and components first, and the field values are read into them afterwards. The copy stays
 * off throughout, and the `Instantiate` overloads switch it on at the end if the file asks for it.
 */
#include "platform/content/template.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/content/content.hpp"
#include "platform/content/decode.hpp"
#include "platform/content/template_file.hpp"

namespace tv {
namespace {

/// The `with` values in force: a file's own over those of the files and objects around it.
using Values = std::map<std::string, Node, std::less<>>;

// The top object is at depth 0, so 65 levels fit. The limit ends the recursion when a template has
// a child that extends the same template.
constexpr int kMaxDepth = 64;

// Decides whether `$` starts a reference: `$speed` does, while `$5.00` stays plain text because of
// the dot.
bool IsName(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The result refers into `values`. A missing name is reported at `where`, the node that uses it.
const Node& ValueOf(const Node& where, const Values& values, std::string_view name) {
    const auto found = values.find(name);
    if (found == values.end()) where.Fail("there is no value for $" + std::string(name));
    return found->second;
}

/// Puts in `$name` for a whole value and `${name}` within one.
void Substitute(Node& node, const Values& values) {
    if (!node.IsScalar()) {
        for (Node& item : node.items) Substitute(item, values);
        return;
    }
    std::string& text = node.scalar;
    // A whole value is replaced node for node, so `$name` can also stand for a map or for none. A
    // lone `$` stays text.
    if (text.size() > 1 && text[0] == '$' && IsName(std::string_view(text).substr(1))) {
        Node value = ValueOf(node, values, std::string_view(text).substr(1));
        // The new node keeps the key it is stored under, and the file and line of the place of
        // use, so that later errors point there.
        value.key = std::move(node.key);
        value.file = std::move(node.file);
        value.line = node.line;
        node = std::move(value);
        return;
    }
    for (std::size_t at = text.find("${"); at != std::string::npos; at = text.find("${", at)) {
        const std::size_t close = text.find('}', at);
        if (close == std::string::npos) node.Fail("'${' is not closed");
        const std::string& value = ValueOf(node, values, std::string_view(text).substr(at + 2, close - at - 2)).Text();
        text.replace(at, close - at + 1, value);
        // Goes on behind the inserted text, so a `${` inside a value is not expanded again. With
        // `n` as `50`, `a/${n}/b` becomes `a/50/b` and the search resumes at index 4.
        at += value.size();
    }
}

std::string LastPart(std::string_view path) {
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
    // `npc/soldier/50001` gives `50001`.
    return std::string(path.substr(path.rfind('/') + 1));
}

// `values` is taken by copy, so what an object adds with `with` reaches its own children but not
// its siblings.
void Compile(Node& node, Values values, ObjectPlan& plan, Content& content, int depth) {
    if (depth > kMaxDepth) node.Fail("objects nest too deep; does a template extend itself?");
    if (!node.IsMap() && !node.IsNone()) node.Fail("an object is a map of names to values");
    if (const Node* extends = node.Find("extends")) {
        if (!content.Has(extends->Text())) extends->Fail("there is no file '" + extends->scalar + "' to extend");
        // Must be fetched before the erase below, since `extends` points into `node.items`.
        const Node& base = content.Read(extends->scalar);
        std::erase_if(node.items, [](const Node& item) { return item.key == "extends"; });
        node = Merge(base, node);
    }
    if (const Node* with = node.Find("with")) {
        Values own = values;
        for (const Node& value : with->Map()) {
            Node put = value;
            // Looks names up in the surrounding values, not in `own`, so entries of one `with`
            // cannot see each other and their order does not matter. For `{a: 1, b: $a}`, `b` gets
            // the outer `a`.
            Substitute(put, values);
            own.insert_or_assign(value.key, std::move(put));
        }
        values = std::move(own);
    }

    Node* children = nullptr;
    for (Node& item : node.items) {
        const std::string& key = item.key;
        if (key == "with") continue;
        if (key == "children") {
            // Left until the loop is over: children start with this object's layer, and `layer`
            // may be written after `children`.
            children = &item;
            continue;
        }
        // Comes before the none check, so a key whose `$name` stands for none is skipped too.
        Substitute(item, values);
        if (item.IsNone()) continue;
        if (key == "name") {
            plan.name = item.Text();
        } else if (key == "tag") {
            const auto& tags = content.Tags();
            if (std::ranges::find(tags, item.Text()) == tags.end()) item.Fail("unknown tag '" + item.scalar + "'");
            plan.tag = item.scalar;
        } else if (key == "layer") {
            Decode(item, plan.layer, {});
        } else if (key == "active") {
            Decode(item, plan.active, {});
        } else if (key == "position") {
            // Filling the optional marks the key as given; `Build` leaves the placement alone
            // where it is empty.
            Decode(item, plan.position.emplace(), {});
        } else if (key == "rotation") {
            Decode(item, plan.rotation.emplace(), {});
        } else if (key == "scale") {
            Decode(item, plan.scale.emplace(), {});
        } else if (std::isupper(static_cast<unsigned char>(key[0]))) {
            // A capital first letter means a component. Text from `#` on is cut off, so `Mover`
            // and `Mover#2` are separate keys in the map but name the same type.
            const std::string_view typeName = std::string_view(key).substr(0, key.find('#'));
            const ComponentType* type = ComponentType::Find(typeName);
            if (!type) item.Fail("unknown component '" + std::string(typeName) + "'");
            if (!type->attach) item.Fail("'" + std::string(typeName) + "' cannot be made on its own");
            ObjectPlan::Part& part = plan.components.emplace_back(ObjectPlan::Part{type, {}});
            for (const Node& field : item.Map()) {
                if (field.IsNone()) continue;
                const ComponentType::Member* member = type->FindMember(field.key);
                // `enabled` is the component's switch only if the type lists no member of that
                // name; its own member comes first.
                if (!member && field.key == "enabled") {
                    Decode(field, part.enabled, {});
                    continue;
                }
                // A member with no `read` is a method that can only be called, not a field.
                if (!member || !member->read) field.Fail(std::string(typeName) + " has no field '" + field.key + "'");
                // The plan keeps a pointer to this node, so the object's items must not be added
                // to, removed or replaced from here on. Merging and substitution are therefore
                // done earlier.
                part.fields.push_back({member, &field});
            }
        } else {
            item.Fail("unknown key '" + key + "'");
        }
    }

    if (!children) return;
    if (!children->IsMap() && !children->IsNone()) children->Fail("children are a map of names to objects");
    for (Node& child : children->items) {
        if (child.IsNone()) continue;
        // A child takes its key as its name and its parent's layer unless it gives others; tag and
        // active state are not inherited.
        ObjectPlan childPlan{.name = child.key, .layer = plan.layer};
        Compile(child, values, childPlan, content, depth + 1);
        plan.children.push_back(std::move(childPlan));
    }
}

// Notes a component whose fields are still to be read, with the object it sits on, for the scope
// of that reading.
struct Fill {
    Component* component;
    const ObjectPlan::Part* part;
    Object* object;
};

void Build(const ObjectPlan& plan, Object& object, std::vector<Fill>& fills) {
    object.name = plan.name;
    object.tag = plan.tag;
    object.SetLayer(plan.layer);
    if (plan.position) object.SetLocalPosition(*plan.position);
    if (plan.rotation) object.SetLocalRotation(*plan.rotation);
    if (plan.scale) object.SetLocalScale(*plan.scale);
    for (const ObjectPlan::Part& part : plan.components) {
        Component& component = part.type->attach(object);
        if (!part.enabled) component.SetEnabled(false);
        fills.push_back({&component, &part, &object});
    }
    for (const ObjectPlan& childPlan : plan.children) {
        Object& child = object.NewInactiveChild(childPlan.name);
        // Runs no hook yet, because the top of the copy is still off.
        if (childPlan.active) child.SetActive(true);
        Build(childPlan, child, fills);
    }
}

}  // namespace

const TemplatePlan& TemplateFile::Plan() {
    // `plan` is set only after `Compile` succeeds, so after a failure the next call tries again.
    // The plan is compiled in its final place on the heap, which keeps its pointers into the tree
    // valid.
    if (!plan) {
        auto made = std::make_unique<TemplatePlan>();
        made->tree = content->Read(path);
        made->top.name = LastPart(path);
        Compile(made->tree, {}, made->top, *content, 0);
        plan = std::move(made);
    }
    return *plan;
}

bool BuildCopy(TemplateFile& file, Object& parent, Object*& top) {
    const TemplatePlan& plan = file.Plan();
    Object& copy = parent.NewInactiveChild(plan.top.name);
    top = &copy;
    try {
        std::vector<Fill> fills;
        Build(plan.top, copy, fills);
        // Every object and component of the copy exists before any reference is looked up.
        for (const Fill& fill : fills) {
            const DecodeScope scope{fill.object, &copy};
            for (const ObjectPlan::Field& field : fill.part->fields)
                field.member->read(*fill.component, *field.value, scope);
        }
    } catch (...) {
        // The caller must not be left with a pointer to a copy that is being destroyed.
        top = nullptr;
        copy.Destroy();
        throw;
    }
    return plan.top.active;
}

Template Template::Load(std::string_view path) {
    return content().FindTemplate(path);
}

TemplateFile& Template::File() const {
    if (!file_) throw ContentError("a template that is none was used");
    return *file_;
}

const std::string& Template::Path() const {
    // Static, so that the reference returned for none stays valid.
    static const std::string none;
    return file_ ? file_->path : none;
}

const std::string& Template::Name() const {
    return File().Plan().top.name;
}

Ref<Object> Template::Instantiate(Ref<Object> parent) const {
    Object* top = nullptr;
    if (BuildCopy(File(), parent ? *parent : SceneRoot(), top)) top->SetActive(true);
    return top;
}

Ref<Object> Template::Instantiate(Vec3 position, Ref<Object> parent) const {
    Object* top = nullptr;
    const bool active = BuildCopy(File(), parent ? *parent : SceneRoot(), top);
    // Set before the copy is switched on, so the hooks see it; it replaces any position from the
    // file.
    top->SetPosition(position);
    if (active) top->SetActive(true);
    return top;
}

Ref<Object> Template::InstantiateInactive(Ref<Object> parent) const {
    Object* top = nullptr;
    // The file's wish to be active is dropped here, so switching the copy on is left to the
    // caller.
    BuildCopy(File(), parent ? *parent : SceneRoot(), top);
    return top;
}

}  // namespace tv
