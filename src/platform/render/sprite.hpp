#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace tv {

struct DecodeScope;
struct Node;
struct Picture;

/// One baked picture. Lengths are in units of art (a hundredth of a world unit), with y up and `data-scale` applied.
struct SpriteData {
    std::string path;  ///< `units/knight#head`
    Box bounds;        ///< Around its pivot.
    /// The borders of a nine-slice; all 0 without one.
    float sliceLeft = 0.f, sliceTop = 0.f, sliceRight = 0.f, sliceBottom = 0.f;
    /// The atlas page or run-time picture that holds its pixels; none draws nothing.
    std::shared_ptr<const Picture> picture;
    /// Its place in the picture, in pixels from the top left, y down.
    Box area;
};

/// Names a picture, or none. Cheap to copy; its pixels are loaded when it is first drawn.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}

    /// `ui/icons#gold`, `units/50001#portrait`, or a whole file. None if there is no such picture.
    static Sprite Load(std::string_view path);

    explicit operator bool() const { return data_ != nullptr; }
    const SpriteData* operator->() const { return data_.get(); }
    bool operator==(const Sprite&) const = default;

private:
    std::shared_ptr<const SpriteData> data_;
};

/// The parts of one drawing, back to front.
struct SpriteSheet {
    struct Part {
        std::string name;
        Sprite sprite;
        Vec2 pivot{0.f};  ///< From the drawing's origin.
        int parent = -1;  ///< By nesting or `data-parent`; it may come later in the list.
        bool hidden = false;
    };

    std::string path;
    std::string rig;
    float scale = 1.f;  ///< `data-scale`, already applied to all lengths.
    std::vector<Part> parts;

    /// Kept for the life of the process. Null if there is no such drawing.
    static const SpriteSheet* Load(std::string_view path);
};

void Decode(const Node& node, Sprite& out, const DecodeScope& scope);
void Decode(const Node& node, const SpriteSheet*& out, const DecodeScope& scope);

}  // namespace tv
