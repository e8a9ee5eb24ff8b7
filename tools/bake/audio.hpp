#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv::bake {

/// A sound made from nothing by sox effect chains.
struct Recipe {
    int rate = 44100;  ///< Samples a second.
    int channels = 1;
    /// Decibels below the loudness that every sound is baked to: footsteps and other sounds heard often sit lower.
    int level = 0;
    std::vector<std::vector<std::string>> layers;  ///< Each a chain from silence; mixed together.
    std::vector<std::string> effects;              ///< Run over the mix.
};

/// Every sound is baked so that its loudest tenth of a second has this RMS level, in dB of full scale, unless its
/// peak would then pass `kPeakCeiling`; then the peak stands at the ceiling.
inline constexpr double kStandardLoudness = -12, kPeakCeiling = -0.5;

/// The RMS level of the loudest tenth of a second (of the whole sound, if shorter) and the peak, both in dB of full
/// scale, of mono or interleaved samples.
struct Loudness {
    double loudest = -200, peak = -200;
};
Loudness MeasureLoudness(const std::vector<float>& samples, int rate, int channels);

/// Reads and checks `content/sounds/PATH.yaml`: a chain holds only effect names, their words and numbers.
Recipe ReadRecipe(const std::filesystem::path& file);

/// Writes the recipe's sound as 16-bit WAV. Throws a BakeError if a program fails, or the sound clips or is silent.
void BakeSound(const std::filesystem::path& recipe, const std::filesystem::path& out);

/// Renders an ABC score through the soundfont to Ogg Vorbis, as a seamless loop of the score's length.
void BakeMusic(const std::filesystem::path& score, const std::filesystem::path& out,
               const std::filesystem::path& soundfont);

/// The time in seconds from a standard MIDI file's start to its last note's end, following its tempo changes.
double MidiSeconds(const std::string& bytes);

}  // namespace tv::bake
