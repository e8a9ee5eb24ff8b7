#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tv::server {

/// The largest account body taken, in bytes.
inline constexpr std::size_t kMaxAccountBody = 512 * 1024;

/// A whole-account JSON text as the account record writes it: members in their order, ints as 32-bit JSON ints,
/// members that the record does not know left out. None, with the reason in `problem`, when it is not a whole
/// account.
std::optional<std::string> ReadAccountBody(std::string_view json, std::string& problem);

/// An account of zeros with `records` entries in each list. For load tests.
std::string BlankAccountBody(int records);

}  // namespace tv::server
