#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace tv {

namespace detail {
/// The current generation of every slot. Slot 0 stands for none and matches no handle.
extern std::uint32_t* generations;
[[noreturn]] void ThrowMissing(const std::type_info& type);
}  // namespace detail

/// Anything that a `Ref` can hold. Its handles read as none from the moment it is retired or deleted.
class Entity {
public:
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

protected:
    void Retire();

private:
    template <class>
    friend class Ref;

    std::uint32_t slot_;
};

/// A generation-checked handle to an object, a component or one of a component's interfaces.
///
/// Keep a `Ref` wherever something is remembered past the current frame. Using one that reads as none ends the
/// running hook, routine or callback and reports a fault; it never crashes the game.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        const Entity* entity;
        if constexpr (std::is_base_of_v<Entity, T>) {
            entity = target;
        } else {
            entity = dynamic_cast<const Entity*>(target);
        }
        if (!entity || !entity->slot_) return;
        target_ = target;
        slot_ = entity->slot_;
        generation_ = detail::generations[slot_];
    }
    template <class U>
    requires(!std::is_same_v<T, U> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : target_(other.get()), slot_(other.slot_), generation_(other.generation_) {}

    T* get() const { return detail::generations[slot_] == generation_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* target = get();
        if (!target) detail::ThrowMissing(typeid(Ref));
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// The same thing as another type; none if it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(get());
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class>
    friend class Ref;

    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace tv
