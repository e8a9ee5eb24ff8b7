/*
 * Writes small WAV files, plays them through AudioSource components and checks both the sources'
 * own state and the number of voices the Audio output has sounding. Playback time is counted in
 * world frames, sixty to the second, so the tests advance it with Step instead of waiting. The
 * streaming test also sleeps, because a device reads its buffers in real time. After Play or Stop
 * the tests take a step before they read Sounding.
 */
#include "platform/audio/audio.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "platform/content/node.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

namespace fs = std::filesystem;

/// A 16-bit PCM WAV file of a quiet tone.
void WriteWav(const fs::path& file, float seconds, int rate = 8000, int channels = 1) {
    // A frame holds one sample for each channel. Half a second at 8000 Hz is 4000 frames, which in
    // stereo makes 4000 * 2 * 2 = 16000 bytes.
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t bytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::ofstream out(file, std::ios::binary);
    // Copies the bytes as they lie in memory, which is the order WAV wants on a little-endian
    // machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 bytes of the header
    // plus the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // A format chunk of 16 bytes: PCM, channels and sample rate, then bytes per second, bytes per
    // frame and bits per sample.
    u32(16), u16(1), u16(static_cast<std::uint16_t>(channels)), u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2)), u16(static_cast<std::uint16_t>(channels * 2)), u16(16);
    out << "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000.f * std::sin(static_cast<float>(i) * 0.3f))));
    }
}

class AudioTest : public WorldTest {
protected:
    AudioTest() {
        // OpenAL Soft picks its driver from this variable, so it must be set before a device is
        // opened. The null driver gives a working device that makes no sound.
        setenv("ALSOFT_DRIVERS", "null", 1);
        fs::create_directories(folder_);
    }
    ~AudioTest() override { fs::remove_all(folder_); }

    AudioClip Clip(const std::string& name, float seconds, int channels = 1) {
        WriteWav(folder_ / name, seconds, 8000, channels);
        return AudioClip::LoadFile(folder_ / name);
    }
    Ref<AudioSource> Source(AudioClip clip) {
        auto source = NewObject("speaker")->Add<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    // The process ID keeps test processes running side by side from deleting each other's files.
    const fs::path folder_ = fs::path(testing::TempDir()) / ("tarkvale-audio-" + std::to_string(getpid()));
};

class AudioOnEitherOutput : public AudioTest, public testing::WithParamInterface<AudioOutput> {};

TEST_P(AudioOnEitherOutput, SourcesPlayForTheClipsLengthInFramesAtTheirPitch) {
    // Provided before any source exists, so the sources below play through the kind of output
    // under test.
    Audio& output = world_.Provide(std::make_shared<Audio>(GetParam()));
    const bool heard = GetParam() == AudioOutput::Device;
    ASSERT_EQ(output.HasDevice(), heard);
    const AudioClip half = Clip("half.wav", 0.5f, 2);
    ASSERT_TRUE(half);
    EXPECT_FLOAT_EQ(half->length, 0.5f);

    // 0.5 s is 30 frames, and half as many at double speed. No real time passes: only frames count.
    const struct {
        float pitch;
        int frames;
    } cases[] = {{1.f, 30}, {2.f, 15}, {0.5f, 60}};
    for (const auto& [pitch, frames] : cases) {
        auto source = Source(half);
        source->pitch = pitch;
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        // The source must still play one frame before the end and be finished on the next, which
        // pins the length to the exact frame.
        Step(frames - 1);
        EXPECT_TRUE(source->IsPlaying()) << pitch;
        // Without a device no voice sounds, yet the source keeps the same time.
        EXPECT_EQ(output.Sounding(), heard ? 1 : 0);
        Step();
        EXPECT_FALSE(source->IsPlaying()) << pitch;
        EXPECT_EQ(output.Sounding(), 0);
    }

    auto looped = Source(half);
    looped->loop = true;
    looped->Play();
    // 75 frames are 1.25 s, so the half-second clip wraps twice and stands at 0.25 s.
    Step(75);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->PlaybackTime(), 0.25f, 1e-3f);
    looped->Stop();
    Step();
    EXPECT_EQ(output.Sounding(), 0);
}

INSTANTIATE_TEST_SUITE_P(Output, AudioOnEitherOutput, testing::Values(AudioOutput::Device, AudioOutput::None),
                         [](const auto& info) { return info.param == AudioOutput::Device ? "Device" : "None"; });

TEST_F(AudioTest, TheGlobalPauseHoldsEverySourceButTimeScaleDoesNot) {
    Audio& output = audio();
    ASSERT_TRUE(output.HasDevice());
    auto first = Source(Clip("a.wav", 0.5f));
    first->Play();
    Step(10);

    output.SetPaused(true);
    auto second = Source(first->clip);
    second->Play();
    // Far more than the 30 frames the clip lasts, so a source that ignored the pause would have
    // ended.
    Step(100);
    EXPECT_TRUE(first->IsPlaying());
    // A source started during the pause counts as playing but waits at its beginning.
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(second->PlaybackTime(), 0.f);
    EXPECT_EQ(output.Sounding(), 0);

    output.SetPaused(false);
    // Scale 0 stops scaled time, yet the sources below still run to their end.
    Time::SetScale(0.f);
    Step();
    EXPECT_EQ(output.Sounding(), 2);
    // The first source had 10 frames before the pause, so 1 + 19 more complete its 30. The second
    // has had 20 and needs another 10.
    Step(19);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    Step(10);
    EXPECT_FALSE(second->IsPlaying());
}

TEST_F(AudioTest, RestartsStopsAndSourcesThatGoAwayReleaseTheirVoice) {
    Audio& output = audio();
    auto source = Source(Clip("a.wav", 0.5f));
    source->Play();
    Step(20);
    source->Play();
    // Playing again starts over, even twice within one step. Had the first 20 frames still
    // counted, the clip would end within the 29 below; a voice left behind would raise the count
    // above 1.
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0.f);
    Step(29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(output.Sounding(), 1);

    // Deactivating stops the source at once; its voice is checked after the next step.
    source->object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    Step();
    EXPECT_EQ(output.Sounding(), 0);

    source->object().SetActive(true);
    source->Play();
    Step();
    EXPECT_EQ(output.Sounding(), 1);
    source->object().Destroy();
    Step(2);
    EXPECT_EQ(output.Sounding(), 0);

    // Muting keeps time as before.
    output.SetMuted(true);
    auto muted = Source(Clip("b.wav", 0.1f));
    muted->Play();
    // 0.1 s is 6 frames, so the source still plays after five and ends on the sixth, muted or not.
    Step(5);
    EXPECT_TRUE(muted->IsPlaying());
    EXPECT_EQ(output.Sounding(), 1);
    Step();
    EXPECT_FALSE(muted->IsPlaying());
}

TEST_F(AudioTest, LongClipsStreamWhileTheDeviceReadsThem) {
    Audio& output = audio();
    auto music = Source(Clip("music.wav", 12.f));
    music->loop = true;
    music->volume = 0.4f;
    music->Play();
    Step();
    // The device plays in real time: give it long enough to finish a buffer or two.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    Step();
    EXPECT_EQ(output.Sounding(), 1);
    // A whole clip length passes in frames far faster than the device can read it. The voice must
    // survive the two running apart.
    Step(12 * 60);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(output.Sounding(), 1);
    music->Stop();
    Step();
    EXPECT_EQ(output.Sounding(), 0);
}

TEST_F(AudioTest, ClipsLoadOnceAndWhatCannotPlayIsRefused) {
    const AudioClip clip = Clip("once.wav", 0.25f);
    EXPECT_EQ(AudioClip::LoadFile(folder_ / "once.wav"), clip);
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->channels, 1);

    std::ofstream(folder_ / "noise.wav") << "not a sound";
    EXPECT_FALSE(AudioClip::LoadFile(folder_ / "noise.wav"));
    EXPECT_FALSE(AudioClip::LoadFile(folder_ / "missing.wav"));
    // Refused in turn: a sound that does not exist, a path that climbs out with "..", an absolute
    // path, a bare folder and a name outside sounds/.
    for (const char* path : {"sounds/missing", "sounds/../../etc/passwd", "/etc/passwd", "sounds/", "ui/click"}) {
        EXPECT_FALSE(AudioClip::Load(path)) << path;
    }

    auto silent = NewObject("silent")->Add<AudioSource>();
    // Playing without a clip logs a fault and leaves the source stopped instead of throwing.
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("no clip")));
}

TEST_F(AudioTest, ContentNamesBakedSounds) {
    const std::string name = "test-" + std::to_string(getpid());
    // Content finds sounds by name in the baked folder, so the file has to go there and not into a
    // folder of its own.
    const fs::path baked = BakedFolder() / "sounds" / (name + ".wav");
    fs::create_directories(baked.parent_path());
    WriteWav(baked, 0.2f);

    auto object = Make("AudioSource: {clip: sounds/" + name + ", volume: 0.5, loop: true, playOnAwake: true}");
    // Removed ahead of the checks, because a failing ASSERT_TRUE returns at once and would leave
    // the file behind.
    fs::remove(baked);
    auto source = object->Get<AudioSource>();
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->path, "sounds/" + name);
    EXPECT_TRUE(source->IsPlaying());

    EXPECT_THAT([&] { Make("AudioSource: {clip: sounds/no-such-sound}"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("unknown sound 'sounds/no-such-sound'")));
}

// EXPECT_EXIT runs the block in a child process, so neither the changed variable nor the failed
// device reaches other tests. The exit code reports HasDevice, with 0 for no device, and the log
// line is matched on the child's stderr.
TEST(AudioWithoutDevice, TheGamePlaysOnSilentlyWithOneLogLine) {
    // A driver list that names no real driver leaves the process without a device.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            Audio output;
            std::exit(output.HasDevice() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "No audio device could be opened");
}

}  // namespace
}  // namespace tv
