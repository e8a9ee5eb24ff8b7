/*
 * Turns a text into Base64 ciphertext and back under a 16-byte key. `Hide` packs the bytes into
 * words, appends the byte count, enciphers the block in place and encodes it; `Reveal` undoes
 * these steps in reverse and gives none at the first check that fails. The two must keep the same
 * layout, or texts already hidden can no longer be read. The four key words are set in the
 * constructor and only read afterwards, so calls do not depend on one another.
 */
#include "platform/storage/xxtea.hpp"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include <sodium.h>

namespace tv {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

// `y` is the word after the one being changed and `z` the word before it, both taken round the
// ends. The key index stays within 0 to 3, as both of its parts do. All sums wrap at 32 bits,
// which the cipher relies on.
std::uint32_t Mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t p, std::uint32_t e,
                  const std::array<std::uint32_t, 4>& key) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

/// In place; `v` holds at least two words.
void Encipher(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& key) {
    const std::size_t n = v.size();
    std::uint32_t sum = 0, z = v[n - 1];
    // Short blocks get more rounds: two words get 6 + 26 = 32, and 53 words or more get 6.
    for (std::size_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        for (std::size_t p = 0; p < n; ++p) {
            // The last word's neighbour is the first one, already changed in this round, while `z`
            // is the word just written. `Decipher` must therefore walk the words backwards.
            const std::uint32_t y = v[(p + 1) % n];
            z = v[p] += Mix(y, z, sum, static_cast<std::uint32_t>(p), e, key);
        }
    }
}

void Decipher(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& key) {
    const std::size_t n = v.size();
    const std::size_t rounds = 6 + 52 / n;
    // Starts from the sum that `Encipher` ended with, wrapped to 32 bits, and counts down to zero.
    std::uint32_t sum = static_cast<std::uint32_t>(rounds) * kDelta, y = v[0];
    for (std::size_t round = 0; round < rounds; ++round) {
        const std::uint32_t e = (sum >> 2) & 3;
        // Visits n - 1 down to 0; the test comes before the decrement takes effect in the body, so
        // the unsigned index does not wrap inside it.
        for (std::size_t p = n; p-- > 0;) {
            const std::uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= Mix(y, z, sum, static_cast<std::uint32_t>(p), e, key);
        }
        sum -= kDelta;
    }
}

// Built from shifts, so the result does not depend on the machine's byte order or on alignment.
std::uint32_t ReadWord(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

void WriteWord(std::uint32_t word, unsigned char* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        std::uint32_t point;
        if (lead < 0x80) {
            ++i;
            // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms, so
            // the later check need not look at that length.
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, point = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below, which reads up to `length` bytes.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            point = point << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past the last one are not UTF-8.
        if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF)) ||
            (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

Obscuring::Obscuring(std::string_view key) : key_{} {
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), key.data(), std::min(key.size(), bytes.size()));
    for (std::size_t i = 0; i < 4; ++i) key_[i] = ReadWord(&bytes[4 * i]);
}

bool Obscuring::IsValidKey(std::string_view key) {
    return key.size() == 16 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

std::string Obscuring::Hide(std::string_view text) const {
    if (text.empty()) return {};
    // Rounds up to whole words and adds one for the count: five bytes take 2 + 1 = 3 words. A text
    // that is not empty thus gives at least the two words that `Encipher` needs.
    std::vector<std::uint32_t> words((text.size() + 3) / 4 + 1, 0);
    std::vector<unsigned char> bytes(4 * words.size(), 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    for (std::size_t i = 0; i + 1 < words.size(); ++i) words[i] = ReadWord(&bytes[4 * i]);
    words.back() = static_cast<std::uint32_t>(text.size());

    Encipher(words, key_);
    for (std::size_t i = 0; i < words.size(); ++i) WriteWord(words[i], &bytes[4 * i]);
    // The length from the library includes the terminating zero: 12 bytes give 16 characters and a
    // size of 17.
    std::string encoded(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.pop_back();  // the terminating zero
    return encoded;
}

std::optional<std::string> Obscuring::Reveal(std::string_view obscured) const {
    if (obscured.empty()) return std::string();
    // Four characters hold three bytes; the 3 more leave room for a remainder, so that malformed
    // input is refused for its form.
    std::vector<unsigned char> bytes(obscured.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an `end` pointer, the library stops at a foreign character without failing, so only
    // the comparison with the end of the input catches trailing characters.
    if (sodium_base642bin(bytes.data(), bytes.size(), obscured.data(), obscured.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != obscured.data() + obscured.size())
        return std::nullopt;
    if (length % 4 != 0 || length < 8) return std::nullopt;

    std::vector<std::uint32_t> words(length / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = ReadWord(&bytes[4 * i]);
    Decipher(words, key_);
    for (std::size_t i = 0; i < words.size(); ++i) WriteWord(words[i], &bytes[4 * i]);

    const std::size_t textBytes = 4 * (words.size() - 1);
    const std::uint32_t count = words.back();
    // The count must fall in the last text word: with three words, 5 to 8 pass. This also keeps
    // the range checked below within `bytes`.
    if (count == 0 || count > textBytes || count + 4 <= textBytes) return std::nullopt;
    if (std::any_of(bytes.begin() + count, bytes.begin() + textBytes, [](unsigned char b) { return b != 0; }))
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes.data()), count);
    if (!IsUtf8(text)) return std::nullopt;
    return text;
}

}  // namespace tv
