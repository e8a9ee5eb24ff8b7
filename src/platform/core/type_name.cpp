/*
 * Makes type names readable through the C++ ABI's demangler.
 */
#include "platform/core/type_name.hpp"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace tv {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with `malloc`, hence `std::free`. If it fails, the mangled name is
    // returned.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace tv
