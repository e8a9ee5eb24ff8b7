#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

/// Turns texts into unreadable ones and back, so that stored names and values do not read as what they are. The same
/// text always gives the same result, so an obscured key name can be looked up.
///
/// The form: the text's UTF-8 bytes as little-endian 32-bit words, zero-padded, with one more word holding the byte
/// count; enciphered with XXTEA (Corrected Block TEA) under the key; written as little-endian bytes in standard
/// Base64 with padding. The empty text stays empty.
class Obscuring {
public:
    /// What the game uses when the settings name no other key.
    static constexpr std::string_view kDefaultKey = "7e3b9f2d5c8a6e41";

    /// The key's UTF-8 bytes, zero-padded to 16; bytes past the 16th take no part.
    explicit Obscuring(std::string_view key = kDefaultKey);

    /// Sixteen printable ASCII characters, as a key setting must be.
    static bool IsValidKey(std::string_view key);

    std::string Hide(std::string_view text) const;
    /// The text that `Hide` was given, or none when `obscured` is not what `Hide` makes under this key: bad Base64, a
    /// word count below two, a byte count that does not fit the words, non-zero padding, or bytes that are not UTF-8.
    std::optional<std::string> Reveal(std::string_view obscured) const;

private:
    std::array<std::uint32_t, 4> key_;
};

}  // namespace tv
