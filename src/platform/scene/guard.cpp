/*
 * Logs a caught exception as a fault, led by the name of its owner's type.
 */
#include "platform/scene/guard.hpp"

#include "platform/core/log.hpp"
#include "platform/core/type_name.hpp"

namespace tv {

void ReportFault(const std::type_info& where, const std::exception& error) {
    Log::Fault(TypeName(where) + ": " + error.what());
}

}  // namespace tv
