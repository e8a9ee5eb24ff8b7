#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// Broken content. The message begins with the file and line.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A piece of a YAML file that remembers where it was written. Maps keep their order.
struct Node {
    enum class Kind { None, Scalar, List, Map };

    Kind kind = Kind::None;
    std::string key;  ///< Its name in the map that holds it.
    std::string scalar;
    std::vector<Node> items;  ///< Of a list or a map.
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// Throws `ContentError`.
    static Node Parse(const std::string& yaml, const std::string& file);

    bool IsNone() const { return kind == Kind::None; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    const Node* Find(std::string_view name) const;

    /// Each of these throws a `ContentError` when the node is of another kind. None counts as an empty list or map.
    const Node& At(std::string_view name) const;
    const std::string& Text() const;
    const std::vector<Node>& List() const;
    const std::vector<Node>& Map() const;

    [[noreturn]] void Fail(std::string_view message) const;
};

}  // namespace tv
