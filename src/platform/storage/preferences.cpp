/*
 * Changes entries and raises the flag that tells a store to save; deleting an absent key or
 * refusing a NaN leaves it alone.
 */
#include "platform/storage/preferences.hpp"

#include <cmath>

#include "platform/core/log.hpp"

namespace tv {

void Preferences::DeleteKey(std::string_view key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    entries_.erase(found);
    changed_ = true;
}

void Preferences::Set(std::string_view key, Value value) {
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        Log::Fault("A preference cannot hold NaN: " + std::string(key));
        return;
    }
    // Writing an equal value also counts as a change.
    entries_.insert_or_assign(std::string(key), std::move(value));
    changed_ = true;
}

}  // namespace tv
