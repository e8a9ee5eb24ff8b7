#include "platform/audio/audio.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>
#include <fmt/core.h>
#include <sndfile.h>

#include "platform/core/log.hpp"
#include "platform/scene/time.hpp"

namespace tv {
namespace {

constexpr float kMinPitch = 0.05f, kMaxPitch = 4.f;
/// Longer clips, such as music, are read a little at a time while they play instead of all at once.
constexpr float kStreamAbove = 10.f;
constexpr int kStreamBuffers = 4;
constexpr double kStreamChunk = 0.5;  ///< Seconds in each buffer, so that a frame may take that long.

float PitchOf(const AudioSource& source) {
    return source.pitch > kMinPitch ? std::min(source.pitch, kMaxPitch) : kMinPitch;
}

ALenum FormatOf(const ClipData& clip) {
    return clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

SNDFILE* OpenFile(const ClipData& clip) {
    SF_INFO info{};
    SNDFILE* file = sf_open(clip.file.c_str(), SFM_READ, &info);
    if (!file) Log::Write(fmt::format("Cannot read the sound {}: {}", clip.file.string(), sf_strerror(nullptr)));
    return file;
}

/// A clip read ahead of the device in a few queued buffers.
class Stream {
public:
    Stream(const ClipData& clip, SNDFILE* file) : clip_(clip), file_(file) {
        alGenBuffers(kStreamBuffers, buffers_.data());
    }
    ~Stream() {
        alDeleteBuffers(kStreamBuffers, buffers_.data());
        sf_close(file_);
    }
    Stream(const Stream&) = delete;

    void Begin(ALuint source, bool loop) {
        for (ALuint buffer : buffers_) {
            if (Fill(buffer, loop)) alSourceQueueBuffers(source, 1, &buffer);
        }
    }

    /// Puts the next part of the clip in the buffers that the device has finished with.
    void Refill(ALuint source, bool loop) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (Fill(buffer, loop)) alSourceQueueBuffers(source, 1, &buffer);
        }
    }

private:
    /// False once the clip has ended and does not loop.
    bool Fill(ALuint buffer, bool loop) {
        const auto chunk = std::max<sf_count_t>(1, static_cast<sf_count_t>(clip_.sampleRate * kStreamChunk));
        samples_.resize(static_cast<std::size_t>(chunk * clip_.channels));
        sf_count_t filled = 0;
        bool rewound = false;
        while (filled < chunk) {
            const sf_count_t read = sf_readf_short(file_, samples_.data() + filled * clip_.channels, chunk - filled);
            if (read > 0) {
                filled += read;
                rewound = false;
            } else if (loop && !rewound && sf_seek(file_, 0, SEEK_SET) == 0) {
                rewound = true;
            } else {
                break;
            }
        }
        if (filled == 0) return false;
        alBufferData(buffer, FormatOf(clip_), samples_.data(),
                     static_cast<ALsizei>(filled * clip_.channels * sizeof(std::int16_t)), clip_.sampleRate);
        return true;
    }

    const ClipData& clip_;
    SNDFILE* file_;
    std::array<ALuint, kStreamBuffers> buffers_{};
    std::vector<std::int16_t> samples_;
};

}  // namespace

/// The open device, its sources for reuse and the clips it holds whole.
struct Audio::Output {
    ALCdevice* device;
    ALCcontext* context;
    std::vector<ALuint> idleSources;
    std::map<const ClipData*, ALuint> buffers;  ///< 0 for a clip that could not be read.
    bool warnedFull = false;

    Output(ALCdevice* device, ALCcontext* context) : device(device), context(context) {}
    ~Output() {
        alDeleteSources(static_cast<ALsizei>(idleSources.size()), idleSources.data());
        for (const auto& [clip, buffer] : buffers) {
            if (buffer) alDeleteBuffers(1, &buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    static std::unique_ptr<Output> Open() {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device) {
            Log::Write("No audio device could be opened: the game plays on silently");
            return nullptr;
        }
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            Log::Write("The audio device would not start: the game plays on silently");
            return nullptr;
        }
        return std::make_unique<Output>(device, context);
    }

    /// None when the device has no source to spare; that sound is then silent.
    ALuint TakeSource() {
        if (!idleSources.empty()) {
            const ALuint source = idleSources.back();
            idleSources.pop_back();
            return source;
        }
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!std::exchange(warnedFull, true)) Log::Write("Too many sounds at once: the latest play silently");
            return 0;
        }
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
        return source;
    }

    /// The whole clip in one buffer, read on first use.
    ALuint BufferOf(const ClipData& clip) {
        if (auto found = buffers.find(&clip); found != buffers.end()) return found->second;
        ALuint& buffer = buffers[&clip];
        SNDFILE* file = OpenFile(clip);
        if (!file || clip.frames <= 0) {
            if (file) sf_close(file);
            return buffer;
        }
        std::vector<std::int16_t> samples(static_cast<std::size_t>(clip.frames * clip.channels));
        const sf_count_t read = sf_readf_short(file, samples.data(), clip.frames);
        sf_close(file);
        alGenBuffers(1, &buffer);
        alBufferData(buffer, FormatOf(clip), samples.data(),
                     static_cast<ALsizei>(read * clip.channels * sizeof(std::int16_t)), clip.sampleRate);
        return buffer;
    }
};

/// One playing source. Its device source is none without a device.
struct Audio::Voice {
    Ref<AudioSource> source;
    std::uint32_t take = 0;
    AudioClip clip;
    ALuint id = 0;
    std::unique_ptr<Stream> stream;
};

Audio::Audio(AudioOutput output) : System(Phase::Audio) {
    if (output == AudioOutput::Device) output_ = Output::Open();
}

Audio::~Audio() {
    for (Voice& voice : voices_) Release(voice);
    voices_.clear();
}

int Audio::Sounding() const {
    return static_cast<int>(std::ranges::count_if(voices_, [](const Voice& voice) {
        ALint state = AL_STOPPED;
        if (voice.id) alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }));
}

void Audio::Release(Voice& voice) {
    if (!voice.id) return;
    // Rewinding leaves it as new, so that the next voice to take it starts it.
    alSourceRewind(voice.id);
    alSourcei(voice.id, AL_BUFFER, 0);
    voice.stream.reset();
    output_->idleSources.push_back(std::exchange(voice.id, 0));
}

void Audio::Step() {
    const auto ended = [&](Voice& voice) {
        const AudioSource* source = voice.source.get();
        if (source && source->playing_ && source->take_ == voice.take) return false;
        Release(voice);
        return true;
    };
    std::erase_if(voices_, ended);

    for (const Ref<AudioSource>& begun : std::exchange(begun_, {})) {
        AudioSource* source = begun.get();
        if (!source || !source->playing_) continue;
        const auto same = [&](const Voice& voice) { return voice.source == begun && voice.take == source->take_; };
        if (std::ranges::any_of(voices_, same)) continue;
        Voice& voice = voices_.emplace_back(Voice{begun, source->take_, source->playingClip_});
        if (!output_ || !(voice.id = output_->TakeSource())) continue;
        if (voice.clip->length > kStreamAbove) {
            if (SNDFILE* file = OpenFile(*voice.clip)) {
                voice.stream = std::make_unique<Stream>(*voice.clip, file);
                voice.stream->Begin(voice.id, source->loop);
            }
        } else {
            alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(output_->BufferOf(*voice.clip)));
        }
    }

    if (output_) alListenerf(AL_GAIN, muted_ ? 0.f : 1.f);
    for (Voice& voice : voices_) {
        AudioSource& source = *voice.source;
        const float pitch = PitchOf(source);
        if (!paused_) {
            // Time on the world's frames, so that the game runs the same with sound, without it, and in the lab.
            const double length = voice.clip->length;
            source.time_ += static_cast<double>(Time::kStep) * pitch;
            if (source.time_ >= length) {
                if (source.loop && length > 0.) {
                    source.time_ = std::fmod(source.time_, length);
                } else {
                    source.time_ = length;
                    source.playing_ = false;
                }
            }
        }
        if (!voice.id) continue;
        alSourcef(voice.id, AL_GAIN, Clamp01(source.volume));
        alSourcef(voice.id, AL_PITCH, pitch);
        alSourcei(voice.id, AL_LOOPING, !voice.stream && source.loop ? AL_TRUE : AL_FALSE);
        ALint state = AL_STOPPED;
        alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
        if (paused_) {
            if (state == AL_PLAYING) alSourcePause(voice.id);
            continue;
        }
        ALint queued = 0;
        if (voice.stream) {
            voice.stream->Refill(voice.id, source.loop);
            alGetSourcei(voice.id, AL_BUFFERS_QUEUED, &queued);
        }
        // A stream that ran dry while a frame took too long starts again where it is.
        if (state == AL_INITIAL || state == AL_PAUSED || (state == AL_STOPPED && queued > 0)) alSourcePlay(voice.id);
    }
    std::erase_if(voices_, ended);

    if (!output_) return;
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Fault(fmt::format("the audio device reported error {:#x}", error));
    }
}

}  // namespace tv
