#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/scene/ref.hpp"

namespace tv {

class Object;
struct TemplateFile;

/// Names a tree of objects in content, such as `npc/soldier/50001`. Cheap to copy; the file is read on first use.
class Template {
public:
    Template() = default;
    explicit Template(TemplateFile* file) : file_(file) {}

    /// None if there is no such file.
    static Template Load(std::string_view path);

    explicit operator bool() const { return file_ != nullptr; }
    auto operator<=>(const Template&) const = default;

    const std::string& Path() const;
    /// The name of its copies: the file's, unless it gives another.
    const std::string& Name() const;

    /// Makes a copy whose own placement counts within `parent`, and runs its creation and enable hooks.
    /// Throws `ContentError` for broken content and for none.
    Ref<Object> Instantiate(Ref<Object> parent = {}) const;
    /// The same at a world position, which the hooks already see.
    Ref<Object> Instantiate(Vec3 position, Ref<Object> parent = {}) const;
    /// A copy that is switched off and has run no hook.
    Ref<Object> InstantiateInactive(Ref<Object> parent = {}) const;

private:
    TemplateFile& File() const;

    TemplateFile* file_ = nullptr;
};

/// A read-only record in a file of its own, such as a unit's stats. A field of this type holds the file's path.
/// `LoadAsset` in reflect.hpp gives one.
template <class T>
using Asset = std::shared_ptr<const T>;

}  // namespace tv
