#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv::server {

/// One HTTP request as the handler needs it, whether it came over the network or in-process.
struct Request {
    std::string method;  ///< "GET", "POST"...
    std::string target;  ///< Path and query, as sent: `/Tarkvale/SaveDataUser.php?GetUserData&userID=7`.
    std::string authorization;
    std::string body;
};

struct Response {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    /// Held back this long before it is sent, without holding anything else up: wrong guesses are slowed.
    std::chrono::milliseconds delay{0};
    /// Seconds, for a 429.
    int retryAfter = 0;
};

inline Response Text(int status, std::string body) {
    return {.status = status, .body = std::move(body)};
}
inline Response JsonReply(std::string body) {
    return {.contentType = "application/json", .body = std::move(body)};
}

/// Decoded fields of a form body or a query, in order. A field without `=` has no value, which reads as empty.
class Fields {
public:
    /// None when the text is not a valid form, or names a field twice.
    static std::optional<Fields> Parse(std::string_view encoded);

    bool Empty() const { return fields_.empty(); }
    /// The first field's name: the action key.
    const std::string& FirstName() const { return fields_.front().first; }
    const std::string& FirstValue() const { return fields_.front().second; }
    /// None when absent.
    const std::string* Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace tv::server
