#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

/// Percent-encodes every byte but letters, digits and `-._~`, so ids of letters and digits pass unchanged.
std::string PercentEncode(std::string_view text);

/// The fields of a request, in order: the body of a form POST or the query of a GET.
///
/// Every game-server action starts with a field named after the action with an empty value.
class Form {
public:
    Form() = default;
    static Form Action(std::string action) { return Form().Add(std::move(action), ""); }

    Form& Add(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    /// Ints travel as decimal text.
    Form& Add(std::string name, int value) { return Add(std::move(name), std::to_string(value)); }

    /// `name=value&...`, both sides encoded. An action field reads `GetUserData=`.
    std::string Body() const;
    /// The same, but a leading field with an empty value is its bare name: `GetUserData&userID=12`.
    std::string Query() const;

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace tv
