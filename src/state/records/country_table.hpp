/*
 * Translates between a player's two-letter country code and the flag picture shown for it, using
 * two constant arrays that share their row numbers. `FlagName` searches the codes and answers from
 * the flag names, `FlagPath` wraps that answer in a server path, and `CodeOfFlag` searches the
 * other way. The two directions treat unknown input differently: a code falls back to a default
 * flag, while a flag name gives nothing.
 */
#pragma once

// The arena's countries: the two-letter code stored with every PVP player and the name of its flag picture on the
// game server, row by row.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Needs no instance, since everything in it is static. The views it returns point at string
// literals, so they stay valid for the whole run.
struct CountryTable {
    // Both arrays take their length from here, so a new country needs a row at the same position
    // in each and a higher count. Too many entries fail to compile, but too few leave empty views
    // at the end, and a row added to one array alone shifts every later pairing.
    static constexpr std::size_t kRows = 240;

    /// Lower-case two-letter codes.
    static constexpr std::array<std::string_view, kRows> namecountry{
        "af", "al", "dz", "as", "ad", "ao", "ai", "aq", "ag", "ar", "am", "aw", "au", "at", "az", "bs", "bh", "bd",
        "bb", "by", "be", "bz", "bj", "bm", "bt", "bo", "ba", "bw", "br", "io", "vg", "bn", "bg", "bf", "bi", "kh",
        "cm", "ca", "cv", "ky", "cf", "td", "cl", "cn", "cx", "cc", "co", "km", "ck", "cr", "hr", "cu", "cw", "cy",
        "cz", "cd", "dk", "dj", "dm", "do", "tl", "ec", "eg", "sv", "cq", "er", "ee", "et", "fk", "fo", "fj", "fi",
        "fr", "pf", "ga", "gm", "ge", "de", "gh", "gi", "gr", "gl", "gd", "gu", "gt", "gg", "gn", "gw", "gy", "ht",
        "hn", "hk", "hu", "is", "in", "id", "ir", "iq", "ie", "im", "il", "it", "ci", "jm", "jp", "je", "jo", "kz",
        "ke", "ki", "xk", "kw", "kg", "la", "lv", "lb", "ls", "lr", "ly", "li", "lt", "lu", "mo", "mk", "mg", "mw",
        "my", "mv", "ml", "mt", "mh", "mr", "mu", "yt", "mx", "fm", "md", "mc", "mn", "me", "ms", "ma", "mz", "mm",
        "na", "nr", "np", "nl", "an", "nc", "nz", "ni", "ne", "ng", "nu", "kp", "mp", "no", "om", "pk", "pw", "ps",
        "pa", "pg", "py", "pe", "ph", "pn", "pl", "pt", "pr", "qa", "cg", "re", "ro", "ru", "rw", "bl", "sh", "kn",
        "lc", "mf", "pm", "vc", "ws", "sm", "st", "sa", "sn", "rs", "sc", "sl", "sg", "sx", "sk", "si", "sb", "so",
        "za", "kr", "ss", "es", "lk", "sd", "sr", "sj", "sz", "se", "ch", "sy", "tw", "tj", "tz", "th", "tg", "tk",
        "to", "tt", "tn", "tr", "tm", "tc", "tv", "vi", "ug", "ua", "ae", "gb", "us", "uy", "uz", "vu", "va", "ve",
        "vn", "wf", "eh", "ye", "zm", "zw",
    };
    /// Lower-case three-letter flag names, row by row with `namecountry`.
    static constexpr std::array<std::string_view, kRows> nameEndsprite{
        "afg", "alb", "dza", "asm", "and", "ago", "aia", "ata", "atg", "arg", "arm", "abw", "aus", "aut", "aze", "bhs",
        "bhr", "bgd", "brb", "blr", "bel", "blz", "ben", "bmu", "btn", "bol", "bih", "bwa", "bra", "iot", "vgb", "brn",
        "bgr", "bfa", "bdi", "khm", "cmr", "can", "cpv", "cym", "caf", "tcd", "chl", "chn", "cxr", "cck", "col", "com",
        "cok", "cri", "hrv", "cub", "cuw", "cyp", "cze", "cod", "dnk", "dji", "dma", "dom", "tls", "ecu", "egy", "slv",
        "cnq", "eri", "est", "eth", "flk", "fro", "fji", "fin", "fra", "pyf", "gab", "gmb", "geo", "deu", "gha", "gib",
        "grc", "grl", "grd", "gum", "gtm", "ggy", "gin", "gnb", "guy", "hti", "hnd", "hkg", "hun", "isl", "ind", "idn",
        "irn", "irq", "irl", "imn", "isr", "ita", "civ", "jam", "jpn", "jey", "jor", "kaz", "ken", "kir", "xkx", "kwt",
        "kgz", "lao", "lva", "lbn", "lso", "lbr", "lby", "lie", "ltu", "lux", "mac", "mkd", "mdg", "mwi", "mys", "mdv",
        "mli", "mlt", "mhl", "mrt", "mus", "myt", "mex", "fsm", "mda", "mco", "mng", "mne", "msr", "mar", "moz", "mmr",
        "nam", "nru", "npl", "nld", "ant", "ncl", "nzl", "nic", "ner", "nga", "niu", "prk", "mnp", "nor", "omn", "pak",
        "plw", "pse", "pan", "png", "pry", "per", "phl", "pcn", "pol", "prt", "pri", "qat", "cog", "reu", "rou", "rus",
        "rwa", "bln", "shn", "kna", "lca", "maf", "spm", "vct", "wsm", "smr", "stp", "sau", "sen", "srb", "syc", "sle",
        "sgp", "sxm", "svk", "svn", "slb", "som", "zaf", "kor", "ssd", "esp", "lka", "sdn", "sur", "sjm", "swz", "swe",
        "che", "syr", "twn", "tjh", "tza", "tha", "tgo", "tkl", "ton", "tto", "tun", "tur", "tkm", "tca", "tuv", "vir",
        "uga", "ukg", "are", "gbr", "usa", "ury", "uzb", "vut", "vat", "ven", "vnm", "wlf", "esh", "yem", "zmb", "zwe",
    };

    /// The flag of a country code in any letter case; "usa" for a code that the table lacks.
    static std::string_view FlagName(std::string_view code) {
        // Works on a copy because the view cannot be written to. Only A to Z are changed,
        // independent of the locale; other characters stay and simply match no row.
        std::string lower(code);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        for (std::size_t i = 0; i < kRows; ++i) {
            // For "VN" the lowered "vn" is found in row 234, whose flag name is "vnm".
            if (namecountry[i] == lower) return nameEndsprite[i];
        }
        // An empty code ends here too, so callers get a usable name for whatever they pass. The
        // answer does not show that the code was unknown: "zz" gives "usa", and `CodeOfFlag` turns
        // that into "us".
        return "usa";
    }
    /// The game-server path of the flag of a country code.
    static std::string FlagPath(std::string_view code) {
        // The view is made into a string first because a literal and a `string_view` cannot be
        // joined with `+`. A code of "VN" yields a path ending in "vnm.png".
        return "/Ashgrove/Flags/" + std::string(FlagName(code)) + ".png";
    }

    /// The code whose flag has this name, exactly as the table writes it; none for another name.
    static std::optional<std::string_view> CodeOfFlag(std::string_view flag) {
        for (std::size_t i = 0; i < kRows; ++i) {
            // Letter case is not evened out here as it is in `FlagName`: "vnm" gives "vn", but
            // "VNM" gives none.
            if (nameEndsprite[i] == flag) return namecountry[i];
        }
        return std::nullopt;
    }
};

}  // namespace tv
