#pragma once

// The arena's rules that the phone and the game server both apply: what a PVP name may be and what a PVP team may
// hold.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "state/records/pvp_records.hpp"

namespace tv {

/// The length in UTF-16 code units of well-formed UTF-8 without control characters; none for any other text.
inline std::optional<std::size_t> PrintableUtf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        if (length == 1 && (lead < 0x20 || lead == 0x7f)) return std::nullopt;
        std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return std::nullopt;
            code = code << 6 | (next & 0x3f);
        }
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
        // C1 controls too.
        if (code >= 0x80 && code < 0xa0) return std::nullopt;
        units += code >= 0x10000 ? 2 : 1;
        i += length;
    }
    return units;
}

struct PvpNameRule {
    static constexpr std::size_t kShortest = 3, kLongest = 25;
    /// The characters that a name must not hold.
    static constexpr std::string_view kForbidden = "[]{}!@#$%^&*()-+_=<>?`~:;,./|\"'\\";

    enum class Verdict { Fits, Length, Character };
    /// Letters of every writing system, digits and spaces pass; nothing is trimmed. A text that is not printable
    /// UTF-8 counts as having a forbidden character.
    static Verdict Check(std::string_view name) {
        const auto length = PrintableUtf16Length(name);
        if (!length) return Verdict::Character;
        if (*length < kShortest || *length > kLongest) return Verdict::Length;
        if (name.find_first_of(kForbidden) != std::string_view::npos) return Verdict::Character;
        return Verdict::Fits;
    }
};

struct PvpTeamRule {
    static constexpr int kMostHeroes = 3;
    static constexpr int kBudget = 3000;

    static bool IsHero(int id) { return id >= 90001 && id <= 90007; }
    /// The fifteen legend soldiers: 61001 to 61005, 62001 to 62005, 63001 to 63005.
    static bool IsLegend(int id) {
        const int family = id / 1000, type = id % 1000;
        return family >= 61 && family <= 63 && type >= 1 && type <= 5;
    }
    /// What a legend soldier of type 1 to 5 costs against the budget.
    static int Cost(int type) {
        constexpr int kCosts[] = {200, 300, 600, 700, 1800};
        return type >= 1 && type <= 5 ? kCosts[type - 1] : kBudget + 1;
    }
    static int SoldierCost(int id) { return Cost(id % 1000); }

    /// One to three different heroes and different legend soldiers that the budget pays for.
    static bool Allows(const TeamFormation& team) {
        const auto& heroes = team.heroFormation;
        const auto& soldiers = team.soldierFormation;
        if (heroes.empty() || static_cast<int>(heroes.size()) > kMostHeroes) return false;
        int spent = 0;
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            if (!IsHero(heroes[i].m_ID)) return false;
            if (std::any_of(heroes.begin(), heroes.begin() + i, [&](auto h) { return h.m_ID == heroes[i].m_ID; })) {
                return false;
            }
        }
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            if (!IsLegend(soldiers[i].m_ID)) return false;
            if (std::any_of(soldiers.begin(), soldiers.begin() + i,
                            [&](auto s) { return s.m_ID == soldiers[i].m_ID; })) {
                return false;
            }
            spent += SoldierCost(soldiers[i].m_ID);
        }
        return spent <= kBudget;
    }
};

}  // namespace tv
