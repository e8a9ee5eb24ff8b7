/*
 * Lists the YAML files below a folder up front, then reads, parses and merges each one when first
 * asked. `Read` is the centre: it takes the text from memory or disk, parses it and lays it over
 * the file it extends, keeping both results in the `File`. `Cached` builds typed records on top of
 * that tree, and `Layers` and `Tags` take their names from it. `Add` drops derived results when it
 * replaces a file, so a reference from an earlier `Read` must not be held across it.
 */
#include "platform/content/content.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/template_file.hpp"

namespace tv {
namespace {

constexpr std::string_view kEnding = ".yaml";

}  // namespace

// Maps merge key by key; anything else, lists included, is replaced whole. A key given with no
// value takes the inherited one out. Laying {b: none, c: 3} over {a: 1, b: 2} gives {a: 1, c: 3}:
// b is erased and c is appended.
Node Merge(const Node& base, const Node& over) {
    if (!base.IsMap() || !over.IsMap()) return over;
    Node merged = base;
    merged.key = over.key;
    merged.file = over.file;
    merged.line = over.line;
    for (const Node& item : over.items) {
        const auto inherited = std::ranges::find_if(merged.items, [&](const Node& old) { return old.key == item.key; });
        if (inherited == merged.items.end()) {
            merged.items.push_back(item);
        } else if (item.IsNone()) {
            merged.items.erase(inherited);
        } else {
            *inherited = Merge(*inherited, item);
        }
    }
    return merged;
}

struct Content::File {
    std::string path;
    std::optional<std::string> text;  ///< From memory; else read from the folder.
    // `parsed` is this file alone and `merged` has its base laid under it, so replacing a base
    // costs the other files a new merge but no new parse.
    std::optional<Node> parsed, merged;
    bool merging = false;
    TemplateFile asTemplate;
    std::map<std::type_index, std::shared_ptr<const void>> records;
};

Content::Content(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    const auto options = std::filesystem::directory_options::follow_directory_symlink |
                         std::filesystem::directory_options::skip_permission_denied;
    // An error ends the walk without a throw, so a folder that cannot be opened gives no files.
    for (auto at = std::filesystem::recursive_directory_iterator(folder_, options, error);
         !error && at != std::filesystem::recursive_directory_iterator(); at.increment(error)) {
        if (!at->is_regular_file() || at->path().extension() != kEnding) continue;
        std::string path = at->path().lexically_relative(folder_).replace_extension().generic_string();
        auto file = std::make_unique<File>();
        file->path = path;
        file->asTemplate.content = this;
        file->asTemplate.path = path;
        files_.emplace(std::move(path), std::move(file));
    }
}

Content::~Content() = default;

void Content::Add(const std::string& path, std::string yaml) {
    auto& file = files_[path];
    // The `File` is kept and refilled, because `FindTemplate` hands out the address of its
    // `asTemplate`.
    if (file) {
        // Whatever was made from this file, or from one that extends it, is made again on next use.
        for (auto& [name, other] : files_) {
            other->merged.reset();
            other->asTemplate.plan.reset();
            other->records.clear();
        }
        file->parsed.reset();
    } else {
        file = std::make_unique<File>();
        file->path = path;
        file->asTemplate.content = this;
        file->asTemplate.path = path;
    }
    file->text = std::move(yaml);
    if (path == "project") layers_.clear(), tags_.clear();
}

bool Content::Has(std::string_view path) const {
    return files_.find(path) != files_.end();
}

std::vector<std::string> Content::List(std::string_view folder) const {
    std::vector<std::string> paths;
    // The slash keeps `ui` from matching `ui2/menu`.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const auto& [path, file] : files_) {
        if (path.starts_with(prefix)) paths.push_back(path);
    }
    return paths;
}

Content::File& Content::Open(std::string_view path) {
    const auto found = files_.find(path);
    if (found == files_.end()) throw ContentError("there is no content file '" + std::string(path) + "'");
    return *found->second;
}

const Node& Content::Read(std::string_view path) {
    File& file = Open(path);
    if (file.merged) return *file.merged;
    const std::string name = file.path + std::string(kEnding);
    if (!file.parsed) {
        std::string text;
        if (file.text) {
            text = *file.text;
        } else {
            std::ifstream stream(folder_ / name, std::ios::binary);
            if (!stream) throw ContentError(name + ": cannot be read");
            std::ostringstream buffer;
            buffer << stream.rdbuf();
            text = buffer.str();
        }
        file.parsed = Node::Parse(text, name);
    }
    Node node = *file.parsed;
    if (const Node* extends = node.Find("extends")) {
        // `merging` is set while the base is being read, so a chain that comes back here is
        // caught. If menu extends dialog and dialog extends menu, reading menu reads dialog, which
        // reads menu again and fails.
        if (file.merging) extends->Fail("'" + file.path + "' extends itself");
        if (!Has(extends->Text())) extends->Fail("there is no file '" + extends->scalar + "' to extend");
        file.merging = true;
        try {
            const Node& base = Read(extends->scalar);
            file.merging = false;
            // Taken out before the merge, so the finished tree has no such key. The pointer
            // `extends` leads into these items and must not be used after this.
            std::erase_if(node.items, [](const Node& item) { return item.key == "extends"; });
            node = Merge(base, node);
        } catch (...) {
            // Cleared on failure too, or a later `Read` would report a cycle that is not there.
            file.merging = false;
            throw;
        }
    }
    file.merged = std::move(node);
    return *file.merged;
}

Template Content::FindTemplate(std::string_view path) {
    const auto found = files_.find(path);
    return found == files_.end() ? Template() : Template(&found->second->asTemplate);
}

std::shared_ptr<const void> Content::Cached(std::string_view path, std::type_index type,
                                            const std::function<std::shared_ptr<const void>(const Node&)>& make) {
    File& file = Open(path);
    if (const auto found = file.records.find(type); found != file.records.end()) return found->second;
    std::shared_ptr<const void> record = make(Read(path));
    file.records.emplace(type, record);
    return record;
}

const std::vector<std::string>& Content::Layers() {
    if (layers_.empty()) ReadProject();
    return layers_;
}

const std::vector<std::string>& Content::Tags() {
    // Tests `layers_`, not `tags_`: after a read `layers_` has at least one name, while a project
    // may have no tags.
    if (layers_.empty()) ReadProject();
    return tags_;
}

void Content::ReadProject() {
    // Gathered in locals, so a throw leaves the members as they were and the next call reads
    // again.
    std::vector<std::string> layers, tags;
    if (Has("project")) {
        const Node& project = Read("project");
        for (const Node& layer : project.At("layers").List()) layers.push_back(layer.Text());
        for (const Node& tag : project.At("tags").List()) tags.push_back(tag.Text());
        if (layers.size() > 32) project.At("layers").Fail("there can be at most 32 layers");
    }
    if (layers.empty()) layers.push_back("Default");
    layers_ = std::move(layers);
    tags_ = std::move(tags);
}

TemplateFile& FileOf(Content& content, std::string_view path) {
    return content.Open(path).asTemplate;
}

}  // namespace tv
