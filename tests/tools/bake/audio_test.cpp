#include "bake/audio.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    return std::strtod(RunOrFail({"sox", "--i", "-D", file.string()}, "test").c_str(), nullptr);
}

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
    EXPECT_EQ(recipe.layers[1], (std::vector<std::string>{"synth", "0.05", "pinknoise", "gain", "-12", "%-3"}));
    EXPECT_EQ(recipe.effects, (std::vector<std::string>{"norm", "-1"}));

    struct Case {
        const char* text;
        const char* message;
    };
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
    BakeSound(Write("mixed.yaml", "layers: [synth 0.2 sine 440, synth 0.1 sine 660 pad 0.2]\neffects: norm -1"), out);
    EXPECT_NEAR(Seconds(out), 0.3, 1e-3);  // the shorter layer is padded
    const std::string error =
        ErrorOf([&] { BakeSound(Write("loud.yaml", "layers: [synth 0.2 sine 440 gain 12]"), out); });
    EXPECT_NE(error.find("loud.yaml: it clips"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(out));
}

TEST(Music, ATuneLoopsAtTheLengthOfItsScore) {
    // Two bars of 4/4 at 120 a minute: 4 seconds, whatever rings on after the last note.
    const fs::path out = Scratch("tune.ogg");
    BakeMusic(Write("tune.abc", "X:1\nT:Test\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC E G c | c4 |]\n"), out, SOUNDFONT);
    EXPECT_NEAR(Seconds(out), 4.0, 1e-3);
    const std::string error =
        ErrorOf([&] { BakeMusic(Write("odd.abc", "X:1\nK:C\nC E G c | z3 ]\n"), out, SOUNDFONT); });
    EXPECT_NE(error.find("odd.abc"), std::string::npos) << error;
}

}  // namespace
}  // namespace tv::bake
