#include "platform/scene/ref.hpp"

#include <stdexcept>
#include <vector>

#include "platform/core/type_name.hpp"

namespace tv {
namespace {

/// Slots and their free list. Never freed, so that entities ending during static destruction still find them.
struct Slots {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> free;
};

Slots& slots() {
    static Slots* const slots = new Slots;
    return *slots;
}

std::uint32_t noGeneration = 0;

}  // namespace

namespace detail {

std::uint32_t* generations = &noGeneration;

void ThrowMissing(const std::type_info& type) {
    throw std::logic_error("missing " + TypeName(type));
}

}  // namespace detail

Entity::Entity() {
    Slots& all = slots();
    if (all.free.empty()) {
        slot_ = static_cast<std::uint32_t>(all.generations.size());
        all.generations.push_back(1);
        detail::generations = all.generations.data();
    } else {
        slot_ = all.free.back();
        all.free.pop_back();
    }
}

Entity::~Entity() {
    Retire();
}

void Entity::Retire() {
    if (!slot_) return;
    Slots& all = slots();
    ++all.generations[slot_];
    all.free.push_back(slot_);
    slot_ = 0;
}

}  // namespace tv
