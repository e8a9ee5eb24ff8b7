#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/node.hpp"
#include "platform/content/template.hpp"

namespace tv {

/// The YAML files below one folder, addressed by their path without the ending. Each is parsed once.
///
/// A path can only name a file that was there when the folder was listed, so no input can reach outside it.
class Content {
public:
    explicit Content(std::filesystem::path folder);
    ~Content();

    /// Adds a file from memory, or replaces one.
    void Add(const std::string& path, std::string yaml);

    bool Has(std::string_view path) const;
    /// The sorted paths below a folder, at any depth; all of them for "".
    std::vector<std::string> List(std::string_view folder) const;

    /// The file's tree, laid over the file that it `extends`. Throws `ContentError`.
    const Node& Read(std::string_view path);
    Template FindTemplate(std::string_view path);

    /// The record that `make` built from this file when it was first asked for as this type.
    std::shared_ptr<const void> Cached(std::string_view path, std::type_index type,
                                       const std::function<std::shared_ptr<const void>(const Node&)>& make);

    /// The names that content/project.yaml allows.
    const std::vector<std::string>& Layers();
    const std::vector<std::string>& Tags();

private:
    struct File;
    friend TemplateFile& FileOf(Content& content, std::string_view path);

    File& Open(std::string_view path);
    void ReadProject();

    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<File>, std::less<>> files_;
    std::vector<std::string> layers_, tags_;
};

/// The running world's content.
Content& content();

}  // namespace tv
