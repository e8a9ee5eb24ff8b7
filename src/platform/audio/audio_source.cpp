/*
 * Starts and stops a clip on a component: `Play` records what is playing and hands the source to
 * `Audio` through `Begin`, while `Stop` only clears `playing_`.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"

namespace tv {

TV_COMPONENT(AudioSource, Component, clip, volume, pitch, loop, playOnAwake, Play, Stop)

void AudioSource::Play() {
    if (!clip) return Log::Fault("the audio source of '" + object().Path() + "' has no clip to play");
    if (!IsEnabled() || !object().IsActive()) {
        return Log::Fault("the audio source of '" + object().Path() + "' cannot play while switched off");
    }
    // `clip` stays open to change during play, so the clip that was started is held apart.
    playingClip_ = clip;
    time_ = 0.;
    playing_ = true;
    ++take_;
    audio().Begin(*this);
}

void AudioSource::Stop() {
    playing_ = false;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace tv
