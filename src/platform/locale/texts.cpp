/*
 * Loads both languages into flat tables of dotted keys and looks texts up in them. TableOf builds
 * a table with Flatten by way of the content cache; Get tries the current language's table, then
 * the English one, and FormatWith fills in what Get found. CheckTexts runs the same Flatten with a
 * list, so that it gathers mistakes instead of stopping at the first, and then compares the
 * languages. English decides which keys exist.
 */
#include "platform/locale/texts.hpp"

#include <algorithm>
#include <map>
#include <typeindex>

#include <fmt/format.h>

#include "platform/content/content.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"

namespace tv {

/// One language's texts by key, each with the node that wrote it.
struct Texts::Table {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Node, std::less<>> entries;
};

namespace {

// In the order of Language, whose value is the index both here and in tables_.
constexpr std::array<std::string_view, 2> kFiles = {"texts/en", "texts/vi"};

/// A message that begins with the node's file and line, as content errors do.
std::string At(const Node& node, std::string_view message) {
    // Fail throws, and its error is caught at once, so a collected message reads just like a
    // thrown one.
    try {
        node.Fail(message);
    } catch (const ContentError& error) {
        return error.what();
    }
}

/// Walks nested maps into dotted keys. Without `problems` the first one throws.
void Flatten(const Node& map, const std::string& prefix, Texts::Table& table, std::vector<std::string>* problems) {
    for (const Node& item : map.Map()) {
        const std::string key = prefix + item.key;
        if (item.IsMap()) {
            Flatten(item, key + ".", table, problems);
        } else if (!item.IsScalar()) {
            // Without a list this throws, so the line after it is reached only when problems is
            // not null.
            if (!problems) item.Fail("the text of '" + key + "' is not a string");
            problems->push_back(At(item, "the text of '" + key + "' is not a string"));
        } else {
            // Where a dotted key and a nested map lead to the same key, the first one met stays.
            table.entries.emplace(key, item);
        }
    }
}

std::shared_ptr<const Texts::Table> TableOf(Content& content, Language language) {
    const std::string_view path = kFiles[static_cast<std::size_t>(language)];
    const auto make = [](const Node& node) -> std::shared_ptr<const void> {
        auto table = std::make_shared<Texts::Table>();
        Flatten(node, "", *table, nullptr);
        return table;
    };
    // The cache deals in untyped pointers: the type that make builds, the typeid and this cast
    // must stay the same type.
    return std::static_pointer_cast<const Texts::Table>(content.Cached(path, typeid(Texts::Table), make));
}

/// What stands between the braces of each fmt field, sorted; escaped braces are not fields.
std::vector<std::string> FieldsOf(std::string_view text) {
    // For example, "{{x}} {1} {0} {1}" gives {0} and {1}, while "{} {}" gives two fields, since
    // each bare one takes the next value.
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '{') continue;
        if (at + 1 < text.size() && text[at + 1] == '{') {
            ++at;
            continue;
        }
        const std::size_t end = text.find('}', at);
        if (end == std::string_view::npos) {
            // An unclosed brace takes the rest of the text as its field, so it still counts when
            // fields are compared.
            fields.emplace_back(text.substr(at));
            break;
        }
        fields.emplace_back(text.substr(at, end + 1 - at));
        at = end;
    }
    // Sorting lets a translation put its fields in another order, and brings equal ones together
    // for std::unique.
    std::ranges::sort(fields);
    // A numbered field may stand more than once in a translation: the value it names is the same.
    const auto sameNumbered = [](const std::string& a, const std::string& b) {
        return a == b && a.size() > 2 && a[1] >= '0' && a[1] <= '9';
    };
    fields.erase(std::unique(fields.begin(), fields.end(), sameNumbered), fields.end());
    return fields;
}

}  // namespace

Language LanguageOfCode(std::string_view code) {
    // Setting bit 0x20 lowers ASCII letters. The test of the third character keeps a longer code
    // such as "vie" from passing as "vi".
    const bool vietnamese = code.size() >= 2 && (code[0] | 0x20) == 'v' && (code[1] | 0x20) == 'i' &&
                            (code.size() == 2 || code[2] == '_' || code[2] == '-' || code[2] == '.');
    return vietnamese ? Language::Vietnamese : Language::English;
}

std::string_view CodeOf(Language language) {
    return language == Language::Vietnamese ? "vi" : "en";
}

Language ChooseLanguage(std::string_view setting, std::string_view systemLanguage) {
    // The match is exact: a setting of "VI" does not count and leaves the choice to the system's
    // language.
    if (setting == "en" || setting == "vi") return LanguageOfCode(setting);
    return LanguageOfCode(systemLanguage);
}

// The device's language is read once, here; changing it later does not reach these texts, which
// follow SetLanguage.
Texts::Texts() : Texts(content(), LanguageOfCode(world().Use<Device>().language)) {}

// Both tables are loaded whatever the language, so SetLanguage only changes an index and the
// English fallback is at hand.
Texts::Texts(Content& content, Language language)
    : tables_{TableOf(content, Language::English), TableOf(content, Language::Vietnamese)}, language_(language) {}

bool Texts::Has(std::string_view key) const {
    return tables_[0]->entries.contains(key);
}

std::string Texts::Get(std::string_view key) const {
    for (const auto& table : {tables_[static_cast<std::size_t>(language_)], tables_[0]}) {
        if (auto found = table->entries.find(key); found != table->entries.end()) return found->second.scalar;
    }
    Log::Fault(fmt::format("unknown text key '{}'", key));
    return std::string(key);
}

std::string Texts::FormatWith(std::string_view key, fmt::format_args args) const {
    std::string text = Get(key);
    try {
        // The text is known only at run time, so a mismatch with the values shows up here as an
        // exception.
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& error) {
        Log::Fault(fmt::format("the text '{}' does not fit its values: {}", key, error.what()));
        return text;
    }
}

std::vector<std::string> CheckTexts(Content& content) {
    std::vector<std::string> problems;
    std::array<Texts::Table, 2> tables;
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        if (!content.Has(kFiles[i])) {
            problems.push_back(fmt::format("{}: there is no such file", kFiles[i]));
            // Its table stays empty, so each key of the other language is reported as lacking too.
            continue;
        }
        try {
            Flatten(content.Read(kFiles[i]), "", tables[i], &problems);
        } catch (const ContentError& error) {
            problems.emplace_back(error.what());
        }
    }
    const auto& [english, vietnamese] = tables;
    for (const auto& [key, node] : english.entries) {
        if (!vietnamese.entries.contains(key)) problems.push_back(At(node, "'" + key + "' has no Vietnamese text"));
    }
    for (const auto& [key, node] : vietnamese.entries) {
        auto original = english.entries.find(key);
        if (original == english.entries.end()) {
            problems.push_back(At(node, "'" + key + "' has no English text"));
        } else if (FieldsOf(node.scalar) != FieldsOf(original->second.scalar)) {
            problems.push_back(At(node, "'" + key + "' has other fields than its English text"));
        }
    }
    return problems;
}

void Decode(const Node& node, TextKey& out, const DecodeScope&) {
    out = {};
    if (node.IsNone()) return;
    // Only English is asked: a key without a Vietnamese text passes, and Get shows the English
    // one.
    if (!TableOf(content(), Language::English)->entries.contains(node.Text())) {
        node.Fail("unknown text key '" + node.scalar + "'");
    }
    out.key = node.scalar;
}

}  // namespace tv
