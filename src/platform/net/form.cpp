/*
 * Joins form fields into one string of encoded name and value pairs; Body and Query differ only in
 * how Encode writes a leading empty value.
 */
#include "platform/net/form.hpp"

namespace tv {
namespace {

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string Encode(const std::vector<std::pair<std::string, std::string>>& fields, bool bareFirst) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& [name, value] = fields[i];
        if (i > 0) out += '&';
        out += PercentEncode(name);
        // Only the first field may lose its `=`: GetUserData and note, both empty, give
        // `GetUserData&note=`.
        if (i == 0 && bareFirst && value.empty()) continue;
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c)) {
            out += c;
        } else {
            // The unsigned cast keeps the table index in range where char is signed: byte 0xC3
            // gives 12 and 3, so `%C3`.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string Form::Body() const {
    return Encode(fields_, false);
}

std::string Form::Query() const {
    return Encode(fields_, true);
}

}  // namespace tv
