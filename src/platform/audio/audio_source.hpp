#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// Plays one clip at a time. Sounds are not placed in the world: every source is heard alike.
///
/// Whether it is playing follows the clip's length on the world's unscaled frames, with or without a sound device,
/// so game code may wait on `IsPlaying`. Only the global pause of `Audio` holds it; time scale 0 does not.
class AudioSource final : public Component {
public:
    AudioClip clip;
    float volume = 1.f;  ///< 0 to 1.
    float pitch = 1.f;   ///< Speed of play, which also shortens the clip; kept within 0.05 to 4.
    bool loop = false;
    bool playOnAwake = false;  ///< Plays at every enable.

    /// From the start of `clip`, also when already playing. A source with no clip, or switched off, is a fault.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// Seconds into the clip, at its own speed.
    float PlaybackTime() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;

    AudioClip playingClip_;
    double time_ = 0.;
    std::uint32_t take_ = 0;  ///< Counts the plays, so that a restart reaches the device.
    bool playing_ = false;
};

}  // namespace tv
