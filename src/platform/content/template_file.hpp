#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/component_type.hpp"
#include "platform/content/node.hpp"
#include "platform/content/template.hpp"
#include "platform/scene/layer.hpp"

// What a template file becomes once it is read. Only content and the scene runtime include this.

namespace tv {

class Content;

/// One object of a template, checked and ready to copy.
struct ObjectPlan {
    struct Field {
        const ComponentType::Member* member;
        const Node* value;
    };
    struct Part {
        const ComponentType* type;
        std::vector<Field> fields;
        bool enabled = true;
    };

    std::string name, tag;
    Layer layer;
    bool active = true;
    std::optional<Vec3> position;
    std::optional<float> rotation;
    std::optional<Vec2> scale;
    std::vector<Part> components;
    std::vector<ObjectPlan> children;
};

struct TemplatePlan {
    Node tree;  ///< The file with everything it extends laid under it and its values put in; the fields point here.
    ObjectPlan top;
};

struct TemplateFile {
    Content* content = nullptr;
    std::string path;
    std::unique_ptr<TemplatePlan> plan;  ///< Made on first use; dropped when the file changes.

    /// Throws `ContentError`.
    const TemplatePlan& Plan();
};

/// `over` laid on `base`: maps key by key with the inherited keys first, `~` removing; anything else replaced.
Node Merge(const Node& base, const Node& over);

/// The file at a listed path. Throws `ContentError` for any other.
TemplateFile& FileOf(Content& content, std::string_view path);

/// Builds the file's object as the last child of `parent`, switched off whatever the file says, with no hook run
/// yet. Gives whether the file asks for it to be active. Throws `ContentError`; what was built goes at the frame's end.
bool BuildCopy(TemplateFile& file, Object& parent, Object*& top);

}  // namespace tv
