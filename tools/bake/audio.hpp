#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv::bake {

/// A sound made from nothing by sox effect chains.
struct Recipe {
    int rate = 44100;  ///< Samples a second.
    int channels = 1;
    std::vector<std::vector<std::string>> layers;  ///< Each a chain from silence; mixed together.
    std::vector<std::string> effects;              ///< Run over the mix.
};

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
