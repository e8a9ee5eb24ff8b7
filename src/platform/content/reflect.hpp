/*
 * Turns the member lists that Boost.Describe builds at compile time into lookups by name at run
 * time, so that a content node can fill a record, an enum or a component. The `Decode` overloads
 * call one another through nested values, and the macro calls `RegisterComponent` while static
 * variables are initialised. That function wraps each listed member in a lambda without captures,
 * which casts a plain `Component&` back to the concrete type, and stores it by name in a
 * `ComponentType`.
 */
#pragma once

// Fields and methods by name. Include this in .cpp files only.

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>

#include "platform/content/component_type.hpp"
#include "platform/content/content.hpp"
#include "platform/content/decode.hpp"
#include "platform/content/describe.hpp"

/// Lets content use a component, and lists the public fields and methods (at most 52) that it may name. Those of
/// `Base`, the nearest registered base or `Component`, come with it. A method takes nothing, or one number or bool.
/// A listed setter `SetName` of one value of any kind is also a field `name`, for fields that are read through a
/// constant reference and written through their setter.
///
///     TV_COMPONENT(Attack11004, MonsterAttackBase, arrow, Reload)
#define TV_COMPONENT(Class, Base, ...)              \
    BOOST_DESCRIBE_STRUCT(Class, (), (__VA_ARGS__)) \
    [[maybe_unused]] static const bool k##Class##Registered = ::tv::detail::RegisterComponent<Class, Base>(#Class);

namespace tv {

namespace detail {
// The visitor gets a default-made value of each descriptor type, in list order; what it needs
// (`name`, `pointer`, `value`) is read from the type itself. An empty list calls nothing.
template <template <class...> class List, class... Descriptors, class Visit>
void ForEachDescriptor(List<Descriptors...>, Visit&& visit) {
    (visit(Descriptors{}), ...);
}
}  // namespace detail

// Walks the node's keys rather than the struct's fields, so a field that content leaves out keeps
// the value `out` came with. Only members described for `T` itself are in the list: without
// `mod_inherited`, a base's field counts as unknown.
template <class T>
requires boost::describe::has_describe_members<T>::value void Decode(const Node& node, T& out,
                                                                     const DecodeScope& scope) {
    using Fields = boost::describe::describe_members<T, boost::describe::mod_public>;
    for (const Node& item : node.Map()) {
        bool known = false;
        detail::ForEachDescriptor(Fields{}, [&](auto field) {
            // Leaves only this visit; the remaining descriptors are still compared.
            if (item.key != field.name) return;
            Decode(item, out.*field.pointer, scope);
            known = true;
        });
        if (!known) item.Fail("unknown field '" + item.key + "'");
    }
}

// A described enum is written by enumerator name, matched exactly. An enum without a description
// is written as a number and goes through the `int` overload.
template <class T>
requires std::is_enum_v<T>
void Decode(const Node& node, T& out, const DecodeScope& scope) {
    if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        bool known = false;
        detail::ForEachDescriptor(boost::describe::describe_enumerators<T>{}, [&](auto enumerator) {
            if (node.Text() != enumerator.name) return;
            out = enumerator.value;
            known = true;
        });
        if (!known) node.Fail("unknown value '" + node.scalar + "'");
    } else {
        int number = 0;
        Decode(node, number, scope);
        out = static_cast<T>(number);
    }
}

/// The record in this file, read once. Throws `ContentError`.
template <class T>
Asset<T> LoadAsset(std::string_view path) {
    // The cast checks nothing at run time. It relies on the entry for this path and `typeid(T)`
    // having been made as a `T`, which is why the type goes to the cache with the path.
    return std::static_pointer_cast<const T>(content().Cached(path, typeid(T), [](const Node& node) {
        auto record = std::make_shared<T>();
        // A record with a file of its own belongs to no object, so it is read with an empty scope.
        // One written in place gets the scope of the field that holds it.
        Decode(node, *record, DecodeScope{});
        return record;
    }));
}

/// A file's path, or the record written in place.
template <class T>
void Decode(const Node& node, Asset<T>& out, const DecodeScope& scope) {
    if (node.IsNone()) {
        out = nullptr;
    } else if (node.IsScalar()) {
        if (!content().Has(node.scalar)) node.Fail("unknown asset '" + node.scalar + "'");
        out = LoadAsset<T>(node.scalar);
    } else {
        // Each record written in place is a new one; it does not pass through the cache that
        // `LoadAsset` shares.
        auto record = std::make_shared<T>();
        Decode(node, *record, scope);
        out = std::move(record);
    }
}

namespace detail {

// The cast expands once per parameter: a method without any drops `argument`, a `float` one gets 3
// as 3.0, and a `bool` one gets false for 0 and true for the rest.
template <class T, class Result, class Class, class... Number>
void CallMethod(T& component, Result (Class::*method)(Number...), [[maybe_unused]] int argument) {
    static_assert(sizeof...(Number) <= 1, "content passes at most one int");
    (component.*method)(static_cast<Number>(argument)...);
}

template <class Result, class Class, class... Arguments>
constexpr bool TakesANumber(Result (Class::*)(Arguments...)) {
    // An empty pack folds to true, so methods without parameters pass as well.
    return (std::is_arithmetic_v<std::remove_cvref_t<Arguments>> && ...);
}

template <class Result, class Class, class... Arguments>
constexpr bool TakesOne(Result (Class::*)(Arguments...)) {
    return sizeof...(Arguments) == 1;
}

template <class T, class Result, class Class, class Value>
void SetFrom(T& component, Result (Class::*setter)(Value), const Node& node, const DecodeScope& scope) {
    // Stripping `const` and `&` gives a local that can be filled, even for a `const std::string&`
    // parameter. The setter runs only after the whole value is decoded.
    std::remove_cvref_t<Value> value{};
    Decode(node, value, scope);
    (component.*setter)(std::move(value));
}

constexpr bool IsSetter(std::string_view method) {
    // The size test guards `method[3]`. `SetOffset` passes; `Set` is too short and `Settle` has a
    // lowercase fourth letter.
    return method.size() > 3 && method.starts_with("Set") && method[3] >= 'A' && method[3] <= 'Z';
}

/// `offset` for `SetOffset`; empty for a name that is not a setter's.
inline std::string SetterField(std::string_view method) {
    if (!IsSetter(method)) return {};
    std::string field(method.substr(3));
    // Only the first letter changes, so `SetMaxSpeed` gives `maxSpeed`.
    field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
    return field;
}

template <class T, class Base>
bool RegisterComponent(std::string_view name) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
    namespace describe = boost::describe;

    ComponentType type{.name = name, .self = &typeid(T), .base = &typeid(Base)};
    // A type that cannot be default-constructed, such as an abstract base, is still registered but
    // keeps `attach` empty; a template that names it is then refused.
    if constexpr (std::is_default_constructible_v<T>) {
        type.attach = [](Object& object) -> Component& { return object.Attach<T>(); };
    }
    ForEachDescriptor(describe::describe_members<T, describe::mod_public>{}, [&]<class Field>(Field) {
        const auto read = [](Component& component, const Node& node, const DecodeScope& scope) {
            Decode(node, static_cast<T&>(component).*Field::pointer, scope);
        };
        type.members.push_back({.name = Field::name, .read = read});
    });
    using Methods = describe::describe_members<T, describe::mod_public | describe::mod_function>;
    ForEachDescriptor(Methods{}, [&]<class Method>(Method) {
        static_assert(TakesANumber(Method::pointer) || (TakesOne(Method::pointer) && IsSetter(Method::name)),
                      "content calls a method with at most one number, or sets a field through a setter");
        // Both this branch and the next may apply. `SetSpeed(float)` is listed as the method
        // `SetSpeed` and as the field `speed`, `Reload()` only as a method, and `SetOffset(Vec2)`
        // only as the field `offset`.
        if constexpr (TakesANumber(Method::pointer)) {
            const auto call = [](Component& component, int argument) {
                CallMethod(static_cast<T&>(component), Method::pointer, argument);
            };
            type.members.push_back({.name = Method::name, .call = call});
        }
        if constexpr (TakesOne(Method::pointer)) {
            // The lambda is instantiated per method, so each setter has its own static string, and
            // a view of it stays valid after registration ends.
            static const std::string field = SetterField(Method::name);
            const auto read = [](Component& component, const Node& node, const DecodeScope& scope) {
                SetFrom(static_cast<T&>(component), Method::pointer, node, scope);
            };
            if (!field.empty()) type.members.push_back({.name = field, .read = read});
        }
    });
    return ComponentType::Register(std::move(type));
}

}  // namespace detail
}  // namespace tv
