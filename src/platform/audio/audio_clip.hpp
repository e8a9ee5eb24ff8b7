#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

struct DecodeScope;
struct Node;

/// What a sound file holds, as read from its header. The samples are read when the sound first plays.
struct ClipData {
    std::string path;  ///< `sounds/ui/click`, `music/menu`, or the file's own path.
    std::filesystem::path file;
    float length = 0.f;  ///< Seconds at pitch 1.
    std::int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;  ///< 1 or 2.
};

/// Names a sound, or none. Cheap to copy; each file is read once for the life of the process.
class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const ClipData> data) : data_(std::move(data)) {}

    /// `sounds/PATH` is baked as `sounds/PATH.wav` and `music/NAME` as `music/NAME.ogg`. None if there is no such
    /// sound or it cannot be read.
    static AudioClip Load(std::string_view path);
    /// Any WAV or Ogg file of one or two channels. None if it cannot be read.
    static AudioClip LoadFile(const std::filesystem::path& file);

    explicit operator bool() const { return data_ != nullptr; }
    const ClipData* operator->() const { return data_.get(); }
    const ClipData& operator*() const { return *data_; }
    bool operator==(const AudioClip&) const = default;

private:
    std::shared_ptr<const ClipData> data_;
};

/// A sound's path; an unknown one is a content error.
void Decode(const Node& node, AudioClip& out, const DecodeScope& scope);

}  // namespace tv
