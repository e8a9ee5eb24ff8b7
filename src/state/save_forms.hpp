#pragma once

// The forms in which the game keeps its state in the device save store. Reading never fails as a whole: an entry
// that is absent or cannot be read gives the caller's fallback, so one spoilt entry never stops the rest loading.

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "platform/core/log.hpp"
#include "platform/storage/array_entries.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/storage/xxtea.hpp"
#include "state/records/json.hpp"

namespace tv {

class SaveForms {
public:
    SaveForms(SaveStore& store, const Obscuring& obscuring)
        : plain(store.Plain()), disguised(store.Disguised()), obscuring_(obscuring) {}

    /// The obscured form of a text: the stored name of most entries.
    std::string X(std::string_view text) const { return obscuring_.Hide(text); }

    /// Under the obscured name, in the disguised shelf: the obscured decimal text.
    void PutNumber(std::string_view name, int value);
    std::optional<int> FindNumber(std::string_view name) const;

    /// Under the obscured name, in the plain shelf: an array of the records' obscured JSON texts.
    template <class T>
    void PutRecords(std::string_view name, const std::vector<T>& records) {
        std::vector<std::string> texts;
        texts.reserve(records.size());
        for (const T& record : records) texts.push_back(X(WriteJson(record)));
        SetStringArray(plain, X(name), texts);
    }
    /// As many records as `fresh` holds: element i is the stored one, or `fresh[i]` where the store has none that
    /// reads; stored elements past the end are ignored. `mend` then brings each stored record into range, given the
    /// new player's record of the same index.
    template <class T>
    std::vector<T> Records(std::string_view name, const std::vector<T>& fresh,
                           const std::function<void(T& stored, const T& fresh, std::size_t index)>& mend) const {
        std::vector<T> records = fresh;
        const std::optional<std::vector<std::string>> stored = FindStringArray(plain, X(name));
        if (!stored) {
            Unreadable(name);
            return records;
        }
        for (std::size_t i = 0; i < records.size() && i < stored->size(); ++i) {
            const std::optional<std::string> text = obscuring_.Reveal((*stored)[i]);
            std::optional<T> record = text ? TryReadJson<T>(*text) : std::nullopt;
            if (!record) {
                Unreadable(fmt::format("{}[{}]", name, i));
                continue;
            }
            mend(*record, fresh[i], i);
            records[i] = std::move(*record);
        }
        return records;
    }

    /// Under the obscured name, in the plain shelf: an array of ints.
    void PutFlags(std::string_view name, std::span<const int> flags) { SetIntArray(plain, X(name), flags); }
    /// As many as `fresh` holds, filled up from it; stored ones past its end are ignored.
    std::vector<int> Flags(std::string_view name, const std::vector<int>& fresh) const;

    /// Days as `2024-05-01`, and times as `2024-05-01T09:30:15Z`: the same in every language.
    static std::string DateText(std::chrono::sys_days day);
    static std::string TimeText(std::chrono::system_clock::time_point time);
    /// None for a text in any other form: it counts as absent.
    static std::optional<std::chrono::sys_days> ReadDate(std::string_view text);
    static std::optional<std::chrono::system_clock::time_point> ReadTime(std::string_view text);

    Preferences& plain;
    Preferences& disguised;

private:
    static void Unreadable(std::string_view name) {
        Log::Write(fmt::format("The saved {} is missing or cannot be read; a new player's takes its place", name));
    }

    const Obscuring& obscuring_;
};

}  // namespace tv
