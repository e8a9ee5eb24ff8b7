/*
 * Turns single values into the text kept in the save store and back. Numbers go obscured under an
 * obscured name, flags as an int array, days and times as ISO text. An entry that is absent or
 * does not read is logged and gives none for a number, or the caller's fresh values for flags.
 */
#include "state/save_forms.hpp"

#include <charconv>

#include <fmt/chrono.h>

#include "platform/device/clock.hpp"

namespace tv {

void SaveForms::PutNumber(std::string_view name, int value) {
    disguised.SetString(X(name), X(std::to_string(value)));
}

// The whole text must be a decimal int: `12a`, an empty text or 2147483648 gives none, so the
// caller chooses the fallback.
std::optional<int> SaveForms::FindNumber(std::string_view name) const {
    const std::optional<std::string> stored = disguised.FindString(X(name));
    const std::optional<std::string> text = stored ? obscuring_.Reveal(*stored) : std::nullopt;
    int value = 0;
    if (text) {
        const char* end = text->data() + text->size();
        const auto [ptr, error] = std::from_chars(text->data(), end, value);
        if (error == std::errc() && ptr == end && !text->empty()) return value;
    }
    Unreadable(name);
    return std::nullopt;
}

std::vector<int> SaveForms::Flags(std::string_view name, const std::vector<int>& fresh) const {
    std::vector<int> flags = fresh;
    const std::optional<std::vector<int>> stored = FindIntArray(plain, X(name));
    if (!stored) {
        Unreadable(name);
        return flags;
    }
    // Only the overlap is copied, so neither array is overrun: stored {1, 0} over fresh {0, 0, 1}
    // gives {1, 0, 1}.
    std::copy_n(stored->begin(), std::min(stored->size(), flags.size()), flags.begin());
    return flags;
}

std::string SaveForms::DateText(std::chrono::sys_days day) {
    return fmt::format("{:%Y-%m-%d}", day);
}

std::string SaveForms::TimeText(std::chrono::system_clock::time_point time) {
    // Rounded down to whole seconds first, so that no fraction gets into the text.
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", std::chrono::floor<std::chrono::seconds>(time));
}

std::optional<std::chrono::sys_days> SaveForms::ReadDate(std::string_view text) {
    // `2024-05-01` has ten characters; a text that also holds a time is refused here.
    if (text.size() != 10) return std::nullopt;
    const std::optional<IsoTime> time = ParseIsoTime(text);
    if (!time) return std::nullopt;
    return std::chrono::floor<std::chrono::days>(time->utc);
}

std::optional<std::chrono::system_clock::time_point> SaveForms::ReadTime(std::string_view text) {
    const std::optional<IsoTime> time = ParseIsoTime(text);
    if (!time) return std::nullopt;
    return time->utc;
}

}  // namespace tv
