/*
 * Loads an SVG file and, if its root names a base, builds the result from that base. Load parses
 * the file with libxml2, calls itself for the base, has ApplyRecolor replace colours in that tree
 * and has Merge put the file's own attributes and elements on top. A variation of a variation is
 * thus resolved from the innermost base outwards, and the file first asked for has the last word.
 * The tree belongs to the SvgDocument; the free functions work on borrowed nodes, except Remove,
 * which frees the one it is given.
 */
#include "bake/svg.hpp"

#include <cctype>
#include <map>
#include <vector>

#include <libxml/parser.h>

#include "bake/error.hpp"

namespace tv::bake {

std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
    // libxml2 returns an allocation that xmlFree must release. Null means the attribute is absent;
    // an empty one gives an empty string.
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool IsElement(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE &&
           (!name || xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name)));
}

xmlNode* FindById(xmlNode* node, std::string_view id) {
    if (!IsElement(node)) return nullptr;
    if (Attribute(node, "id") == id) return node;
    for (xmlNode* child = node->children; child; child = child->next)
        if (xmlNode* found = FindById(child, id)) return found;
    return nullptr;
}

void ForEachElement(xmlNode* node, const std::function<void(xmlNode*)>& visit) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (!IsElement(child)) continue;
        // `visit` may change the child's contents, which are read afterwards, but must not remove
        // the child: its children and `next` are still needed.
        visit(child);
        ForEachElement(child, visit);
    }
}

void Remove(xmlNode* node) {
    // xmlFreeNode does not unlink, so without this line the parent and siblings would keep
    // pointers to freed memory. Everything below the node is freed with it.
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

namespace {

void SetAttribute(xmlNode* node, const xmlChar* name, const std::string& value) {
    xmlSetProp(node, name, reinterpret_cast<const xmlChar*>(value.c_str()));
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

/// `#abc` and `#aabbcc` as six lower-case digits; none for anything else.
std::optional<std::string> NormalColour(std::string_view text) {
    if (text.size() != 4 && text.size() != 7) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::string digits;
    for (char c : text.substr(1)) {
        if (!IsHex(c)) return std::nullopt;
        digits += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The short form doubles its digits: `#1aF` becomes `11aaff`.
        if (text.size() == 4) digits += digits.back();
    }
    return digits;
}

using Palette = std::map<std::string, std::string>;  // six lower-case digits to a colour as written

Palette ReadRecolor(const std::string& text, const std::string& file) {
    Palette palette;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\n", at)) != std::string::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t\n", at), text.size());
        const std::string pair = text.substr(at, end - at);
        const std::size_t colon = pair.find(':');
        const auto from = NormalColour(std::string_view(pair).substr(0, colon));
        // The colon test comes first because npos + 1 is 0: without it a lone `#abc` would be
        // taken as its own target and pass.
        const bool toValid = colon != std::string::npos && NormalColour(std::string_view(pair).substr(colon + 1));
        if (!from || !toValid) Fail("{}: data-recolor: '{}' is not #from:#to", file, pair);
        // `#FFF:#102030` is stored as `ffffff` to `#102030`; a colour listed twice takes the last
        // target.
        palette[*from] = pair.substr(colon + 1);
        at = end;
    }
    return palette;
}

std::string Recolor(const std::string& text, const Palette& palette) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        if (text[at] == '#') {
            while (at + 1 + length < text.size() && IsHex(text[at + 1 + length])) ++length;
        }
        // The run of hex digits must be exactly 3 or 6 long, so `#abcd` or an eight-digit colour
        // is copied as it stands instead of having its first digits replaced.
        const auto colour = length == 3 || length == 6 ? NormalColour(text.substr(at, 1 + length)) : std::nullopt;
        const auto found = colour ? palette.find(*colour) : palette.end();
        if (found != palette.end()) {
            // The replacement is not scanned again, so `#f00:#00f #00f:#f00` swaps the two
            // colours.
            out += found->second;
            at += 1 + length;
        } else {
            out += text[at++];
        }
    }
    return out;
}

void ApplyRecolor(xmlNode* root, const Palette& palette) {
    static const char* const kColourAttributes[] = {"fill",           "stroke", "stop-color", "flood-color",
                                                    "lighting-color", "color",  "style"};
    auto recolorNode = [&](xmlNode* node) {
        for (const char* name : kColourAttributes) {
            if (auto value = Attribute(node, name)) {
                SetAttribute(node, reinterpret_cast<const xmlChar*>(name), Recolor(*value, palette));
            }
        }
        if (IsElement(node, "style")) {
            xmlChar* css = xmlNodeGetContent(node);
            const std::string recolored = Recolor(reinterpret_cast<const char*>(css), palette);
            xmlFree(css);
            // xmlNodeSetContent expects escaped text and would read an `&` as an entity, so it
            // just empties the element, and xmlNodeAddContent puts the CSS in as raw text.
            xmlNodeSetContent(node, nullptr);
            xmlNodeAddContent(node, reinterpret_cast<const xmlChar*>(recolored.c_str()));
        }
    };
    recolorNode(root);
    ForEachElement(root, recolorNode);
}

bool HasElementChildren(const xmlNode* node) {
    for (const xmlNode* child = node->children; child; child = child->next)
        if (IsElement(child)) return true;
    return false;
}

}  // namespace

SvgDocument SvgDocument::Load(const std::filesystem::path& file) {
    return Load(file, 0);
}

SvgDocument SvgDocument::Load(const std::filesystem::path& file, int depth) {
    const std::string name = file.string();
    // The file asked for is at depth 0, so eight bases in a row pass and a ninth fails. This also
    // ends the recursion when a file turns out to be its own base.
    if (depth > 8) Fail("{}: its bases go more than 8 deep", name);
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
    xmlDoc* doc = xmlCtxtReadFile(context.get(), name.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        if (!error || !error->message) Fail("{}: cannot be read", name);
        std::string message = error->message;
        while (!message.empty() && message.back() == '\n') message.pop_back();
        Fail("{}:{}: {}", name, error->line, message);
    }
    SvgDocument document(doc);
    xmlNode* root = document.Root();
    if (!IsElement(root, "svg")) Fail("{}: the root element is not <svg>", name);
    const auto base = Attribute(root, "data-base");
    if (!base) return document;

    // The base's path counts from the folder of the file that names it, not from the working
    // directory.
    const std::filesystem::path baseFile = file.parent_path() / *base;
    if (!std::filesystem::is_regular_file(baseFile)) Fail("{}: data-base: there is no {}", name, *base);
    SvgDocument resolved = Load(baseFile, depth + 1);
    // Recolouring comes before the merge, so it changes the base's colours and leaves those of the
    // variation's own elements as written.
    if (const auto recolor = Attribute(root, "data-recolor")) {
        ApplyRecolor(resolved.Root(), ReadRecolor(*recolor, name));
    }
    resolved.Merge(document, name);
    return resolved;
}

void SvgDocument::Merge(const SvgDocument& variation, const std::string& file) {
    xmlNode* root = Root();
    for (xmlAttr* attribute = variation.Root()->properties; attribute; attribute = attribute->next) {
        const std::string attributeName = reinterpret_cast<const char*>(attribute->name);
        if (attributeName == "data-base" || attributeName == "data-recolor") continue;
        SetAttribute(root, attribute->name, *Attribute(variation.Root(), attributeName.c_str()));
    }
    for (xmlNode* element = variation.Root()->children; element; element = element->next) {
        if (!IsElement(element)) continue;
        const auto id = Attribute(element, "id");
        xmlNode* replaced = id ? FindById(root, *id) : nullptr;
        // A `g` without child elements is the mark for removing the element with its id; text and
        // comments inside it do not count.
        if (IsElement(element, "g") && !HasElementChildren(element)) {
            if (!replaced) Fail("{}: #{}: the base has no element of that id to remove", file, id.value_or("?"));
            Remove(replaced);
            continue;
        }
        // The variation's tree is freed with its own document, so the element is copied into this
        // one.
        xmlNode* copy = xmlDocCopyNode(element, doc_.get(), 1);
        xmlUnsetProp(copy, reinterpret_cast<const xmlChar*>("data-before"));
        if (replaced) {
            xmlReplaceNode(replaced, copy);
            xmlFreeNode(replaced);
        } else if (const auto before = Attribute(element, "data-before")) {
            // Looked up in the tree as merged so far, so it may also name an element added earlier
            // from this variation. With a and b in the base, c before b gives a, c, b.
            xmlNode* next = FindById(root, *before);
            if (!next) Fail("{}: #{}: data-before names #{}, which the base does not have", file, *id, *before);
            xmlAddPrevSibling(next, copy);
        } else {
            xmlAddChild(root, copy);
        }
        // Runs once the copy is in its place, since it looks for namespace declarations on the
        // ancestors.
        xmlReconciliateNs(doc_.get(), copy);
    }
}

SvgDocument SvgDocument::Copy() const {
    return SvgDocument(xmlCopyDoc(doc_.get(), 1));
}

std::string SvgDocument::Text() const {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc_.get(), &buffer, &size, "UTF-8");
    std::string text(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    xmlFree(buffer);
    return text;
}

}  // namespace tv::bake
