#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct Node;

/// What a clip keys on an object. Positions are units of art added to where the object rests, turns are degrees
/// added to its rest, scales multiply it; visibility and colour replace it.
enum class Channel : std::uint8_t { X, Y, Rotation, ScaleX, ScaleY, Visible, Red, Green, Blue, Alpha, Count };
inline constexpr int kChannels = static_cast<int>(Channel::Count);

/// A clip sampled into rows of 60 a second, so that posing reads two rows and mixes them.
struct Clip {
    static constexpr float kRate = 60.f;

    struct Track {
        std::string target;  ///< An object's name, or `.` for the animator's own object (colour only).
        Channel channel;
    };
    struct Event {
        float time = 0.f;  ///< Seconds into the clip.
        std::string method;
        int argument = 0;
    };

    std::string name;
    float length = 0.f;  ///< Seconds.
    bool loop = false;
    std::vector<Track> tracks;   ///< One a column.
    std::vector<float> samples;  ///< Row after row.
    std::vector<Event> events;   ///< By time.

    int Rows() const { return tracks.empty() ? 0 : static_cast<int>(samples.size() / tracks.size()); }

    /// Where `seconds` falls: the row before it, and how far towards the next one. Looping clips wrap; others hold
    /// their last row.
    struct Place {
        int row = 0;
        float toNext = 0.f;
    };
    Place Locate(double seconds) const;
};

/// The clips of one rig, by name: a file in `rigs/`. Throws `ContentError`.
struct ClipLibrary {
    std::vector<Clip> clips;

    const Clip* Find(std::string_view name) const;

    /// Read once.
    static std::shared_ptr<const ClipLibrary> Load(std::string_view path);
    static ClipLibrary Parse(const Node& file);
};

/// `TIME METHOD` or `TIME METHOD(INT)`; the time is seconds or `end`, the clip's length. Throws `ContentError`.
Clip::Event ParseEvent(const Node& node, float length);

}  // namespace tv
