#pragma once

// What the arena's screens share: the wait spinner while a request runs, text from the server shown as it is, the
// order of the unit icons in arena lists, and a parent emptied of the rows of an earlier showing.

#include <optional>
#include <string>
#include <string_view>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Text;

/// A copy of the spinner template for as long as this lives: a routine that ends, however it ends, removes it.
class SpinnerCopy {
public:
    explicit SpinnerCopy(const Template& spinner);
    ~SpinnerCopy();
    SpinnerCopy(const SpinnerCopy&) = delete;
    SpinnerCopy& operator=(const SpinnerCopy&) = delete;

private:
    Ref<Object> copy_;
};

/// Shows text that came from the game server: never read as markup.
void ShowPlain(const Ref<Text>& label, std::string_view text);

/// Removes every child of `parent`.
void DestroyChildren(Object& parent);

/// The place of a unit id among the 22 arena unit icons: the heroes 90001..90007, then 61001..61005, 62001..62005,
/// 63001..63005; none for any other id.
std::optional<int> UnitIconIndex(int id);
/// The same for an id as decimal text; none when the text is not a decimal id.
std::optional<int> UnitIconIndex(std::string_view id);

/// The most units one side of an arena team can field, for lists that come from the server.
inline constexpr int kMostHeroes = 3;
inline constexpr int kMostSoldiers = 18;

}  // namespace tv
