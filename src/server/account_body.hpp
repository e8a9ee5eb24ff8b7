#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tv::server {

/// The largest account body taken, in bytes.
inline constexpr std::size_t kMaxAccountBody = 512 * 1024;

/// Why a whole-account JSON text cannot be stored, or empty when it can: one object with every member of the
/// account, ints as 32-bit JSON integers and record lists as arrays of objects.
std::string CheckAccountBody(std::string_view json);

/// A body that passes the check: zeros, with `records` small records in each list. For load tests.
std::string BlankAccountBody(int records);

}  // namespace tv::server
