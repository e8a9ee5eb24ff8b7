#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace tv::bake {

/// Broken content or a failed program; the message names the file, and the element where there is one.
struct BakeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw BakeError(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace tv::bake
