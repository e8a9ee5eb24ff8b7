#pragma once

// Plain records to and from JSON: an object whose members are the record's described fields, in declaration order.
// Reading is strict and whole: a member that is missing or of the wrong type fails the record, so a caller never
// sees half of one. Members that the record does not know are ignored.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/members.hpp>
#include <nlohmann/json.hpp>

namespace tv {

using Json = nlohmann::ordered_json;

/// A text or tree that does not fit the record. `where` is the path to the member, as `HeroPrefs[2].m_level`.
class RecordError : public std::runtime_error {
public:
    RecordError(std::string where, std::string reason)
        : std::runtime_error(where.empty() ? reason : where + ": " + reason),
          where_(std::move(where)),
          reason_(std::move(reason)) {}

    const std::string& where() const { return where_; }
    const std::string& reason() const { return reason_; }

    /// The same error seen from the record that holds it: `step` is a member's name or an index such as `[2]`.
    RecordError Within(std::string_view step) const {
        std::string path(step);
        if (!where_.empty() && where_.front() != '[') path += '.';
        return {path + where_, reason_};
    }

private:
    std::string where_, reason_;
};

template <class T>
concept JsonRecord = boost::describe::has_describe_members<T>::value;

namespace detail {

template <class T>
using JsonFields = boost::describe::describe_members<T, boost::describe::mod_public>;

template <template <class...> class List, class... Fields, class Visit>
void ForEachJsonField(List<Fields...>, Visit&& visit) {
    (visit(Fields{}), ...);
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] inline void Mismatch(const char* expected, const Json& json) {
    throw RecordError({}, std::string("expected ") + expected + ", got " + json.type_name());
}

template <class T>
Json Write(const T& value) {
    if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        ForEachJsonField(JsonFields<T>{}, [&](auto field) { object[field.name] = Write(value.*field.pointer); });
        return object;
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(Write(item));
        return array;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<double>(value);
    } else {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                      "a record holds ints, floats, bools, texts, enums, vectors and records");
        return value;
    }
}

template <class T>
void Read(const Json& json, T& out) {
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) Mismatch("an object", json);
        ForEachJsonField(JsonFields<T>{}, [&](auto field) {
            const auto member = json.find(field.name);
            if (member == json.end()) throw RecordError(field.name, "missing");
            try {
                Read(*member, out.*field.pointer);
            } catch (const RecordError& error) {
                throw error.Within(field.name);
            }
        });
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) Mismatch("an array", json);
        out.clear();
        out.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            try {
                Read(json[i], out[i]);
            } catch (const RecordError& error) {
                throw error.Within("[" + std::to_string(i) + "]");
            }
        }
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        Read(json, number);
        out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, int>) {
        // Only whole numbers that fit: 3.0, 1e3 and 2^31 are refused rather than cut.
        if (json.is_number_unsigned()) {
            if (json.get<std::uint64_t>() > std::numeric_limits<int>::max()) Mismatch("a 32-bit int", json);
        } else if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                Mismatch("a 32-bit int", json);
            }
        } else {
            Mismatch("an int", json);
        }
        out = json.get<int>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!json.is_number()) Mismatch("a number", json);
        const double number = json.get<double>();
        if (!(std::abs(number) <= std::numeric_limits<float>::max())) Mismatch("a number that a float holds", json);
        out = static_cast<float>(number);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) Mismatch("true or false", json);
        out = json.get<bool>();
    } else {
        static_assert(std::is_same_v<T, std::string>,
                      "a record holds ints, floats, bools, texts, enums, vectors and records");
        if (!json.is_string()) Mismatch("a text", json);
        out = json.get<std::string>();
    }
}

}  // namespace detail

/// A record, a list of records or a value as a JSON tree.
template <class T>
Json ToJson(const T& value) {
    return detail::Write(value);
}

/// Throws `RecordError`; `T` must be default-constructible.
template <class T>
T FromJson(const Json& json) {
    T value{};
    detail::Read(json, value);
    return value;
}

/// The compact JSON text. UTF-8 is kept as it is; bytes that are not UTF-8 become U+FFFD.
template <class T>
std::string WriteJson(const T& value) {
    return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Throws `RecordError`, also for a text that is not JSON at all.
template <class T>
T ReadJson(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw RecordError({}, "not JSON");
    return FromJson<T>(json);
}

/// `ReadJson` for callers that only need to know whether it fitted; the reason goes to `error` when given.
template <class T>
std::optional<T> TryReadJson(std::string_view text, std::string* error = nullptr) {
    try {
        return ReadJson<T>(text);
    } catch (const RecordError& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

}  // namespace tv
