/*
 * Tests how sound recipes and ABC scores are baked into audio files, by running the bake for real
 * and measuring the result. Each test writes its input to a scratch file, bakes it, and then
 * checks either the sound, through SoX and MeasureLoudness, or the text of the BakeError. Inputs
 * are written afresh before each bake, because some scratch names are used again within a test.
 */
#include "bake/audio.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/error.hpp"
#include "bake/process.hpp"

namespace tv::bake {
namespace {

namespace fs = std::filesystem;

/// A file of this process's own, as tests may run beside each other.
fs::path Scratch(const std::string& name) {
    return fs::path(testing::TempDir()) / fmt::format("{}-{}", getpid(), name);
}

fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = Scratch(name);
    std::ofstream(file) << text;
    return file;
}

double Seconds(const fs::path& file) {
    // With these options SoX prints the duration in seconds and nothing else.
    return std::strtod(RunOrFail({"sox", "--i", "-D", file.string()}, "test").c_str(), nullptr);
}

// Returns the message of a BakeError. Any other exception passes through and fails the test, and
// "no error" contains none of the messages looked for, so a bake that wrongly succeeds fails too.
std::string ErrorOf(const std::function<void()>& bake) {
    try {
        bake();
    } catch (const BakeError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Recipe, ChainsHoldOnlyEffectsTheirWordsAndNumbers) {
    const Recipe recipe = ReadRecipe(Write("good.yaml", R"(rate: 22050
layers:
  - synth 0.1 sine 1800-700 fade q 0 0.1 0.08
  - [synth, 0.05, pinknoise, gain, -12, "%-3"]
effects: norm -1
)"));
    EXPECT_EQ(recipe.rate, 22050);
    // A layer may be one string or a list. Both end up as separate words, and the number -12 is
    // kept as the text "-12".
    EXPECT_EQ(recipe.layers[1], (std::vector<std::string>{"synth", "0.05", "pinknoise", "gain", "-12", "%-3"}));
    EXPECT_EQ(recipe.effects, (std::vector<std::string>{"norm", "-1"}));

    struct Case {
        const char* text;
        const char* message;
    };
    // SoX takes ':' as the start of another effects chain, and noiseprof writes a file, so a
    // recipe must not get either through. The ':2:' in the last two messages is the line of the
    // faulty key.
    const Case cases[] = {
        {"layers: [synth 0.1 sine 440 newfile]", "'newfile' is neither a number nor a word of this effect"},
        {"layers:\n  - 'synth 0.1 sine 440 : synth 1 sine 220'", "':' is neither"},
        {"layers: [0.1 synth]", "'0.1' is not a sound effect"},
        {"layers: [noiseprof out.prof]", "'noiseprof' is not a sound effect"},
        {"layers: [synth 0.1 sine 440]\neffects: gain /tmp/x", "'/tmp/x' is neither"},
        {"layers: []", "a recipe needs a list of layers"},
        {"layers: [synth 1 sine 440]\nchannels: 3", ":2: channels is from 1 to 2"},
        {"layers: [synth 1 sine 440]\nvolume: 3", ":2: 'volume' is not a key of a recipe"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf([&] { ReadRecipe(Write("bad.yaml", c.text)); });
        EXPECT_NE(error.find("bad.yaml"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
    }
}

TEST(Recipe, LayersMixIntoOneSoundThatMayNotClip) {
    const fs::path out = Scratch("mixed.wav");
    // The second layer sets the length: 0.1 s of tone after 0.2 s of silence makes 0.3 s.
    BakeSound(Write("mixed.yaml", "layers: [synth 0.2 sine 440, synth 0.1 sine 660 pad 0.2]\neffects: norm -1"), out);
    EXPECT_NEAR(Seconds(out), 0.3, 1e-3);  // the shorter layer is padded
    const std::string error =
        ErrorOf([&] { BakeSound(Write("loud.yaml", "layers: [synth 0.2 sine 440 gain 12]"), out); });
    EXPECT_NE(error.find("loud.yaml: it clips"), std::string::npos) << error;
    // A refused sound must leave no output file behind.
    EXPECT_FALSE(fs::exists(out));
}

Loudness LoudnessOf(const fs::path& wav) {
    const fs::path raw = Scratch("samples.f32");
    // Raw output has no header, so the rate and channel count given to MeasureLoudness below must
    // match the baked file. The recipes measured here set neither.
    RunOrFail({"sox", wav.string(), "-t", "raw", "-e", "floating-point", "-b", "32", raw.string()}, "test");
    std::ifstream stream(raw, std::ios::binary);
    std::vector<float> samples;
    for (float value; stream.read(reinterpret_cast<char*>(&value), sizeof value);) samples.push_back(value);
    return MeasureLoudness(samples, 44100, 1);
}

TEST(Recipe, EverySoundIsBakedToOneLoudnessLessItsLevel) {
    std::vector<float> sine(44100);
    // At 441 Hz a cycle is exactly 100 samples, so sample 25 reaches the full value of 1, which is
    // a peak of 0 dB. The mean square of such a sine is one half, and 10 x log10(0.5) gives the
    // -3.01 expected below.
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = float(std::sin(2 * 3.14159265 * 441 * double(i) / 44100));
    EXPECT_NEAR(MeasureLoudness(sine, 44100, 1).loudest, -3.01, 0.05);
    EXPECT_NEAR(MeasureLoudness(sine, 44100, 1).peak, 0, 0.05);

    const struct {
        const char* recipe;
        double loudest;
    } cases[] = {
        {"layers: [synth 0.5 sine 440 gain -30]", kStandardLoudness},
        {"layers: [synth 0.5 square 220]\neffects: norm -1", kStandardLoudness},
        {"level: -5\nlayers: [synth 0.5 sine 440, synth 0.3 sine 660 pad 0.1]", kStandardLoudness - 5},
    };
    const fs::path out = Scratch("levelled.wav");
    for (const auto& c : cases) {
        BakeSound(Write("levelled.yaml", c.recipe), out);
        EXPECT_NEAR(LoudnessOf(out).loudest, c.loudest, 0.2) << c.recipe;
    }
    // A crack over a faint hum: lifting it to the standard would clip, so its peak stops at the ceiling.
    BakeSound(Write("crack.yaml", "layers: [synth 0.005 square 2000, synth 0.5 sine 300 gain -30 pad 0.005]"), out);
    EXPECT_NEAR(LoudnessOf(out).peak, kPeakCeiling, 0.2);
    // Shows that the ceiling won over the target: the sound stays more than 1 below the standard
    // loudness.
    EXPECT_LT(LoudnessOf(out).loudest, kStandardLoudness - 1);
}

TEST(Music, ATuneLoopsAtTheLengthOfItsScore) {
    // Two bars of 4/4 at 120 a minute: 4 seconds, whatever rings on after the last note.
    const fs::path out = Scratch("tune.ogg");
    BakeMusic(Write("tune.abc", "X:1\nT:Test\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC E G c | c4 |]\n"), out, SOUNDFONT);
    // The tolerance is one millisecond, so a ringing tail or trailing silence left in the file
    // would fail here.
    EXPECT_NEAR(Seconds(out), 4.0, 1e-3);
    const std::string error =
        ErrorOf([&] { BakeMusic(Write("odd.abc", "X:1\nK:C\nC E G c | z3 ]\n"), out, SOUNDFONT); });
    EXPECT_NE(error.find("odd.abc"), std::string::npos) << error;
}

}  // namespace
}  // namespace tv::bake
