/*
 * Holds the process-wide table of component classes, found by name or by C++ type. `Register`
 * fills both maps, and `FindMember` climbs from a class to its bases through the type lookup, so a
 * base's members are found only if that base is registered too.
 */
#include "platform/content/component_type.hpp"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/log.hpp"

namespace tv {
namespace {

struct Registry {
    std::map<std::string_view, std::unique_ptr<ComponentType>, std::less<>> byName;
    // Borrows from `byName`; no entry is ever removed, so these pointers stay good.
    std::map<std::type_index, const ComponentType*> byType;
};

/// Filled while the program starts, before anything reads it.
Registry& registry() {
    static Registry registry;
    return registry;
}

}  // namespace

const ComponentType::Member* ComponentType::FindMember(std::string_view member) const {
    for (const ComponentType* type = this; type; type = Find(*type->base)) {
        // Own members come first, so a class hides a base's member of the same name.
        for (const Member& own : type->members) {
            if (own.name == member) return &own;
        }
        if (!type->base) break;
    }
    return nullptr;
}

bool ComponentType::Register(ComponentType type) {
    Registry& all = registry();
    if (all.byName.contains(type.name)) {
        Log::Fault("two component classes are registered as '" + std::string(type.name) + "'");
        return false;
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // Comes before the next line, which moves `owned` away.
    all.byType.emplace(*owned->self, owned.get());
    all.byName.emplace(owned->name, std::move(owned));
    return true;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto& byName = registry().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentType::Find(const std::type_info& type) {
    const auto& byType = registry().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

}  // namespace tv
