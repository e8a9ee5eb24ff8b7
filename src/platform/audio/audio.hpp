#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/scene/world.hpp"

namespace tv {

enum class AudioOutput {
    Device,  ///< The system's default output; without one the game plays on silently.
    None,    ///< Silent from the start, as tests and the lab may want.
};

/// Plays what the audio sources ask for, on its own phase after drawing.
///
/// All work with the device happens in `Step`, so sources only say what they want. A missing device costs one log
/// line; sources then keep time as they would with sound.
class Audio final : public System {
public:
    explicit Audio(AudioOutput output = AudioOutput::Device);
    ~Audio() override;

    bool HasDevice() const { return output_ != nullptr; }

    /// Holds every source where it is, as when the game loses focus; sources played meanwhile wait too.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    /// Silences the output. Sources keep time as before.
    void SetMuted(bool muted) { muted_ = muted; }
    bool IsMuted() const { return muted_; }

    /// Sources that the device is playing at this moment: none without one, and none while paused.
    int Sounding() const;

    void Step() override;

private:
    friend class AudioSource;
    struct Output;
    struct Voice;

    /// Called by a source that begins to play; the device hears of it in the next `Step`.
    void Begin(AudioSource& source) { begun_.emplace_back(&source); }
    void Release(Voice& voice);

    std::unique_ptr<Output> output_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioSource>> begun_;
    bool paused_ = false, muted_ = false;
};

inline Audio& audio() {
    return world().Use<Audio>();
}

}  // namespace tv
