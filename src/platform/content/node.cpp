/*
 * Converts yaml-cpp's tree into `Node`s that carry their file and line, and gives checked access
 * to them. `Parse` loads the text and `Convert` copies it recursively, so nothing of yaml-cpp
 * remains in the result. `Find` answers null for what is absent, while `At`, `Text`, `List` and
 * `Map` throw through `Fail`.
 */
#include "platform/content/node.hpp"

#include <yaml-cpp/yaml.h>

namespace tv {
namespace {

// Lets `List` and `Map` return a reference for a node that holds nothing.
const std::vector<Node> kNothing;

Node Convert(const YAML::Node& from, const std::shared_ptr<const std::string>& file, int line) {
    Node node;
    node.file = file;
    // yaml-cpp counts lines from 0 and gives -1 where it has no position; the line passed in is
    // used then.
    node.line = from.Mark().line >= 0 ? from.Mark().line + 1 : line;
    switch (from.Type()) {
        case YAML::NodeType::Scalar:
            node.kind = Node::Kind::Scalar;
            node.scalar = from.Scalar();
            break;
        case YAML::NodeType::Sequence:
            node.kind = Node::Kind::List;
            for (const YAML::Node& item : from) node.items.push_back(Convert(item, file, node.line));
            break;
        case YAML::NodeType::Map:
            // Set before the loop, because `Find` answers null for a node that is not yet a map,
            // and duplicate keys would slip through.
            node.kind = Node::Kind::Map;
            for (const auto& pair : from) {
                // A key's own line names it in messages, also when its value starts on the next one.
                const int keyLine = pair.first.Mark().line + 1;
                if (!pair.first.IsScalar()) node.Fail("a key must be a single value");
                if (node.Find(pair.first.Scalar())) {
                    throw ContentError(*file + ":" + std::to_string(keyLine) + ": '" + pair.first.Scalar() +
                                       "' is given twice");
                }
                Node& item = node.items.emplace_back(Convert(pair.second, file, keyLine));
                item.key = pair.first.Scalar();
                item.line = keyLine;
            }
            break;
        // A null value, as in `key:` or `~`, stays `None`.
        default: break;
    }
    return node;
}

}  // namespace

Node Node::Parse(const std::string& yaml, const std::string& file) {
    // One string, shared by every node of the file.
    auto name = std::make_shared<const std::string>(file);
    try {
        return Convert(YAML::Load(yaml), name, 1);
    } catch (const YAML::Exception& error) {
        throw ContentError(file + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
}

const Node* Node::Find(std::string_view name) const {
    if (kind != Kind::Map) return nullptr;
    for (const Node& item : items) {
        if (item.key == name) return &item;
    }
    return nullptr;
}

const Node& Node::At(std::string_view name) const {
    const Node* found = Find(name);
    if (!found) Fail("'" + std::string(name) + "' is missing");
    return *found;
}

const std::string& Node::Text() const {
    if (kind != Kind::Scalar) Fail("expected a single value");
    return scalar;
}

const std::vector<Node>& Node::List() const {
    if (kind == Kind::None) return kNothing;
    if (kind != Kind::List) Fail("expected a list");
    return items;
}

const std::vector<Node>& Node::Map() const {
    if (kind == Kind::None) return kNothing;
    if (kind != Kind::Map) Fail("expected a map of names to values");
    return items;
}

void Node::Fail(std::string_view message) const {
    // Builds messages such as `ui/menu.yaml:12: 'size' is missing`; a line of 0 is left out.
    std::string where = file ? *file : std::string("(no file)");
    if (line > 0) where += ":" + std::to_string(line);
    throw ContentError(where + ": " + std::string(message));
}

}  // namespace tv
