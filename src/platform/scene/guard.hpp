#pragma once

#include <exception>
#include <typeinfo>

namespace tv {

void ReportFault(const std::type_info& where, const std::exception& error);

/// Runs game code on behalf of `owner`. If it throws, that step ends with a fault and the frame goes on.
template <class Owner, class Step>
void Guarded(const Owner& owner, Step&& step) {
    const std::type_info& where = typeid(owner);
    try {
        step();
    } catch (const std::exception& error) {
        ReportFault(where, error);
    }
}

}  // namespace tv
