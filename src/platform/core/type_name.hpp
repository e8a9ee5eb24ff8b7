#pragma once

#include <string>
#include <typeinfo>

namespace tv {

/// A type's name as written in code, for messages.
std::string TypeName(const std::type_info& type);

}  // namespace tv
