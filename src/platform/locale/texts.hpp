#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "platform/scene/world.hpp"

namespace tv {

struct DecodeScope;
struct Node;

enum class Language { English, Vietnamese };

/// "vi" in any case, alone or as the start of a locale such as `vi_VN.UTF-8`, is Vietnamese; anything else English.
Language LanguageOfCode(std::string_view code);
/// "en" or "vi".
std::string_view CodeOf(Language language);
/// The settings' "en" or "vi" wins; with no setting, or another one, the system's language does.
Language ChooseLanguage(std::string_view setting, std::string_view systemLanguage);

/// The texts shown to players: `texts/en` and `texts/vi`, each a map of key to text. Nested maps join their keys with
/// dots, so `common: {ok: OK}` gives `common.ok`. A text may hold fmt fields such as `{}` or `{0}`.
class Texts {
public:
    /// In the language that the device names.
    Texts();
    Texts(Content& content, Language language);

    Language CurrentLanguage() const { return language_; }
    void SetLanguage(Language language) { language_ = language; }

    bool Has(std::string_view key) const;
    /// In the current language, else in English. An unknown key is a fault and gives the key itself.
    std::string Get(std::string_view key) const;
    /// `Get` with its fields filled in. A text that does not fit the values is a fault and is given as written.
    template <class... Args>
    std::string Format(std::string_view key, const Args&... args) const {
        return FormatWith(key, fmt::make_format_args(args...));
    }

    struct Table;

private:
    std::string FormatWith(std::string_view key, fmt::format_args args) const;

    std::array<std::shared_ptr<const Table>, 2> tables_;
    Language language_;
};

/// The mistakes in the texts, each beginning with file and line: a key that one language lacks, a text that is not
/// a string, and a translation whose fields differ from the English.
std::vector<std::string> CheckTexts(Content& content);

/// A key of the texts, as content names it; an unknown one is a content error.
struct TextKey {
    std::string key;

    explicit operator bool() const { return !key.empty(); }
    bool operator==(const TextKey&) const = default;
};

void Decode(const Node& node, TextKey& out, const DecodeScope& scope);

inline Texts& texts() {
    return world().Use<Texts>();
}

}  // namespace tv
