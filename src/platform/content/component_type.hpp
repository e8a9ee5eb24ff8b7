#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

namespace tv {

class Component;
class Object;
struct DecodeScope;
struct Node;

/// What content knows of a component class. `TV_COMPONENT` fills and registers one.
struct ComponentType {
    struct Member {
        std::string_view name;
        void (*read)(Component&, const Node&, const DecodeScope&) = nullptr;  ///< Of a field.
        void (*call)(Component&, int) = nullptr;                              ///< Of a method.
    };

    std::string_view name;
    const std::type_info* self = nullptr;
    const std::type_info* base = nullptr;
    Component& (*attach)(Object&) = nullptr;  ///< Null for an abstract class.
    std::vector<Member> members;

    /// Its own or a base's.
    const Member* FindMember(std::string_view member) const;

    static bool Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
};

}  // namespace tv
