#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// One named sound or tune: a template in `SoundGroups/` whose object name is the sound's name, with its clips and an
/// `AudioSource`. The sound manager keeps copies of it; each copy plays one clip per activation.
class SoundGroup final : public Component {
public:
    std::vector<AudioClip> Sounds;
    /// Music plays its clips in turn, for as long as it is the current music; a sound effect picks one at random.
    bool Music = false;
    bool RandomPitch = false;
    float RandomPitchMin = 0.9f, RandomPitchMax = 1.1f;

    /// The source's volume when the copy was made; the switch scales it.
    float startingvolume = 1.f;
    /// The next clip of a music group; kept across uses of the copy.
    int played = 0;
    /// The name of the group that the copy was made from.
    std::string identifier;
    Ref<AudioSource> mAudio;

    void OnCreate() override;
    /// Plays the next clip and watches for its end. A group without clips goes back to the free list at once.
    void OnEnable() override;
    /// Losing focus holds every sound; regaining it lets them go on.
    void OnApplicationPause(bool paused) override;

    /// Stops the clip and goes back to the free list.
    void ForceStop();
    /// The volume for the current switches.
    void ApplyVolume();

private:
    /// Waits for the clip's end in scaled time, then plays on (current music) or goes back to the free list.
    Routine EndOfClip();
    void WatchClip();

    RoutineHandle watch_;
};

}  // namespace tv
