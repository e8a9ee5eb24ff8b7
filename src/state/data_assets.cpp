/*
 * Picks a text by language and returns a reference to it, so the strings passed in must outlive
 * the result.
 */
#include "state/data_assets.hpp"

namespace tv {

const std::string& InLanguage(EnumID::Language language, const std::string& vn, const std::string& en) {
    static const std::string none;
    switch (language) {
        case EnumID::Language::VN: return vn;
        case EnumID::Language::EN: return en;
    }
    // Static, so the reference stays valid after the return.
    return none;
}

}  // namespace tv
