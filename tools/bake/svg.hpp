#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <libxml/tree.h>

namespace tv::bake {

/// An SVG file as libxml2 holds it, with its variations resolved: a file with `data-base` is loaded as its base with
/// the colours of `data-recolor` replaced and its own elements put in.
class SvgDocument {
public:
    /// Throws a BakeError naming the file, and the line or element.
    static SvgDocument Load(const std::filesystem::path& file);

    xmlNode* Root() const { return xmlDocGetRootElement(doc_.get()); }
    SvgDocument Copy() const;
    /// UTF-8 text for the rasteriser.
    std::string Text() const;

private:
    struct Free {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    explicit SvgDocument(xmlDoc* doc) : doc_(doc) {}
    static SvgDocument Load(const std::filesystem::path& file, int depth);
    void Merge(const SvgDocument& variation, const std::string& file);

    std::unique_ptr<xmlDoc, Free> doc_;
};

/// The attribute without a namespace, or none.
std::optional<std::string> Attribute(const xmlNode* node, const char* name);
bool IsElement(const xmlNode* node, const char* name = nullptr);
/// The first element at or below `node` whose `id` is `id`.
xmlNode* FindById(xmlNode* node, std::string_view id);
/// Calls `visit` on each element below `node`, parents first.
void ForEachElement(xmlNode* node, const std::function<void(xmlNode*)>& visit);
/// Unlinks and frees the element.
void Remove(xmlNode* node);

}  // namespace tv::bake
