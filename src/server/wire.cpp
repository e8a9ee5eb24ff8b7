/*
 * Turns form or query text into decoded name and value pairs, kept in the order sent, and refuses
 * the whole text on a syntax error or a repeated name.
 */
#include "server/wire.hpp"

#include <boost/url/params_view.hpp>
#include <boost/url/parse_query.hpp>

namespace tv::server {

std::optional<Fields> Fields::Parse(std::string_view encoded) {
    Fields fields;
    if (encoded.empty()) return fields;
    // Checked first, so that the view below does not throw.
    const auto parsed = boost::urls::parse_query(encoded);
    if (!parsed) return std::nullopt;
    boost::urls::encoding_opts options;
    options.space_as_plus = true;
    for (const auto& param : boost::urls::params_view(encoded, options)) {
        // Names are compared after decoding, so `a=1&%61=2` repeats `a` and gives none.
        if (fields.Find(param.key)) return std::nullopt;
        fields.fields_.emplace_back(param.key, param.value);
    }
    return fields;
}

const std::string* Fields::Find(std::string_view name) const {
    for (const auto& [key, value] : fields_) {
        if (key == name) return &value;
    }
    return nullptr;
}

}  // namespace tv::server
