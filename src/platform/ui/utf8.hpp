#pragma once

// UTF-8 for the UI's own files. A byte that starts no valid character reads as U+FFFD.

#include <string>
#include <string_view>

namespace tv::utf8 {

/// The character that starts at `at`, moving `at` past it.
inline char32_t Next(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        code = code << 6 | (byte(at + i) & 0x3f);
    }
    at += length;
    return code;
}

inline std::size_t Count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) Next(text, at);
    return count;
}

/// Takes the last character off.
inline void PopBack(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xc0) == 0x80) --end;
    text.resize(end > 0 ? end - 1 : 0);
}

/// The first `count` characters.
inline std::string_view Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    while (count-- > 0 && at < text.size()) Next(text, at);
    return text.substr(0, at);
}

}  // namespace tv::utf8
