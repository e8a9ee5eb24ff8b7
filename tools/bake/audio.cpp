/*
 * Bakes sounds from recipes and music from scores by running sox, abc2midi and fluidsynth, with
 * the steps between kept in a scratch folder. A sound is mixed to a float file, checked for
 * clipping and silence, measured, and then written at its final gain. Music goes from score to
 * MIDI to a render, which is cut or padded to the length computed from the MIDI data. Both bakes
 * hold their result in a guard that deletes it unless the last step is reached, so an exception
 * from any step cleans up after itself.
 */
#include "bake/audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

#include "bake/error.hpp"
#include "bake/process.hpp"

namespace tv::bake {

namespace fs = std::filesystem;

namespace {

/// A folder of its own for the steps between, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        // `mkdtemp` writes the unique name over the X's in place, so it needs a writable string,
        // and the path is taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "tarkvale-bake-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder in {}", fs::temp_directory_path().string());
        path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error code `remove_all` reports failure without throwing, which matters in a
        // destructor that may run while another exception is on its way.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

/// Removes the output unless `Keep` is called, so that a failed bake leaves nothing that looks done.
class Output {
public:
    explicit Output(fs::path path) : path_(std::move(path)) { fs::create_directories(path_.parent_path()); }
    ~Output() {
        std::error_code ignored;
        // This also removes a file left at the same path by an earlier bake, so after a failure no
        // outdated result passes for the new one.
        if (!kept_) fs::remove(path_, ignored);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    std::string String() const { return path_.string(); }
    void Keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

// Gives NaN when the label is missing, which is how a caller tells that from a real zero.
double ReadNumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + label.size(), nullptr);
}

/// Throws unless the file holds some sound.
void CheckAudible(const std::string& file, const std::string& what) {
    const std::string stat = RunOrFail({"sox", file, "-n", "stat"}, what);
    const double loudest = std::max(std::abs(ReadNumberAfter(stat, "Maximum amplitude:")),
                                    std::abs(ReadNumberAfter(stat, "Minimum amplitude:")));
    // Written as a negation so that NaN, from figures that could not be found, fails as well. An
    // amplitude of 0.01 is 40 dB below full scale.
    if (!(loudest >= 0.01)) Fail("{}: it is silent", what);
}

// Sox warns about clipping in its messages and still succeeds, so the text has to be searched.
void FailIfClipped(const std::string& messages, const std::string& what) {
    if (messages.find("clipped") != std::string::npos)
        Fail("{}: it clips; lower a gain, or end the effects with norm -1:\n{}", what, messages);
}

std::string Seconds(double seconds) {
    return fmt::format("{:.6f}", seconds);
}

// A file that cannot be opened reads as empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Sox writes headerless 32-bit floats to `raw`, so the file's size alone gives the number of
// samples; channels stay interleaved.
std::vector<float> ReadSamples(const std::string& file, const fs::path& raw, const std::string& what) {
    RunOrFail({"sox", file, "-t", "raw", "-e", "floating-point", "-b", "32", raw.string()}, what);
    const std::string bytes = ReadBytes(raw);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace

Loudness MeasureLoudness(const std::vector<float>& samples, int rate, int channels) {
    const std::size_t frames = samples.size() / std::size_t(std::max(1, channels));
    // Returning here also keeps the clamp below valid, as its upper bound must not be under 1.
    if (frames == 0) return {};
    // At 44100 samples a second the window is 4410 frames and the hop 1102.
    const std::size_t window = std::clamp<std::size_t>(std::size_t(rate) / 10, 1, frames);
    const std::size_t hop = std::max<std::size_t>(1, window / 4);
    // Running sums of squares by frame, so each window costs two lookups.
    std::vector<double> sums(frames + 1, 0.0);
    double peak = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double square = 0;
        for (int channel = 0; channel < channels; ++channel) {
            const double value = samples[frame * channels + channel];
            square += value * value;
            peak = std::max(peak, std::abs(value));
        }
        // Averaged over the channels, so a mono sound and the same sound on two channels measure
        // alike.
        sums[frame + 1] = sums[frame] + square / channels;
    }
    double loudest = 0;
    for (std::size_t start = 0;; start += hop) {
        // The last window is moved back to end with the sound. With 10000 frames and a window of
        // 4410, the start at 6612 would run past the end, so frames 5590 to 10000 are measured.
        const std::size_t end = std::min(start + window, frames);
        loudest = std::max(loudest, (sums[end] - sums[end - window]) / double(window));
        if (end == frames) break;
    }
    // Silence has no logarithm, so it gets the same -200 that an empty sound has by default.
    const auto decibels = [](double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -200.0; };
    return {decibels(std::sqrt(loudest)), decibels(peak)};
}

void BakeSound(const fs::path& recipeFile, const fs::path& out) {
    const std::string what = recipeFile.string();
    const Recipe recipe = ReadRecipe(recipeFile);
    // Made after the recipe is read, so a recipe that fails to read leaves an earlier output in
    // place.
    Output output(out);
    const std::vector<std::string> format = {"-r", std::to_string(recipe.rate), "-c", std::to_string(recipe.channels)};
    // `-R` gives sox's random generators a fixed seed, so noise comes out the same in each bake.
    std::vector<std::string> last = {"sox", "-R"};
    std::string messages;
    ScratchFolder scratch;
    const std::string mix = (scratch / "mix.wav").string();
    const std::vector<std::string> floats = {"-e", "floating-point", "-b", "32", mix};
    // A single layer is made and run through the effects in one sox call. Otherwise each layer
    // gets a file of its own and `-m` mixes them, scaling each of n inputs by 1/n; the gain at the
    // end makes up for that.
    if (recipe.layers.size() == 1) {
        last.insert(last.end(), format.begin(), format.end());
        last.push_back("-n");
        last.insert(last.end(), floats.begin(), floats.end());
        last.insert(last.end(), recipe.layers[0].begin(), recipe.layers[0].end());
    } else {
        last.push_back("-m");
        for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
            const std::string layer = (scratch / fmt::format("layer-{}.wav", i).c_str()).string();
            std::vector<std::string> command = {"sox", "-R"};
            command.insert(command.end(), format.begin(), format.end());
            command.insert(command.end(), {"-n", "-e", "floating-point", "-b", "32", layer});
            command.insert(command.end(), recipe.layers[i].begin(), recipe.layers[i].end());
            messages += RunOrFail(command, fmt::format("{}: layer {}", what, i + 1));
            last.push_back(layer);
        }
        last.insert(last.end(), floats.begin(), floats.end());
    }
    last.insert(last.end(), recipe.effects.begin(), recipe.effects.end());
    messages += RunOrFail(last, what);
    // The messages of the layers are searched too, since distortion in one layer cannot be told
    // from the mix's peak.
    FailIfClipped(messages, what);
    CheckAudible(mix, what);

    // Level: the mix's loudest moment to the standard loudness less the recipe's level, its peak never past the
    // ceiling.
    const Loudness heard = MeasureLoudness(ReadSamples(mix, scratch / "mix.f32", what), recipe.rate, recipe.channels);
    // The smaller gain wins. With level 0, a loudest moment at -20 and a peak at -6, loudness asks
    // for 8 dB but the ceiling allows 5.5, so the gain is 5.5. A level of -6 would ask for 2.
    const double gain = std::min(kStandardLoudness + recipe.level - heard.loudest, kPeakCeiling - heard.peak);
    RunOrFail({"sox", mix, "-b", "16", output.String(), "gain", fmt::format("{:.2f}", gain)}, what);
    output.Keep();
}

void BakeMusic(const fs::path& score, const fs::path& out, const fs::path& soundfont) {
    const std::string what = score.string();
    if (!fs::is_regular_file(soundfont)) Fail("{}: there is no soundfont {}", what, soundfont.string());
    Output output(out);
    ScratchFolder scratch;
    const std::string midi = (scratch / "score.mid").string(), render = (scratch / "render.wav").string();
    const std::string body = (scratch / "body.wav").string(), tail = (scratch / "tail.wav").string();

    const std::string said = RunOrFail({"abc2midi", score.string(), "-o", midi}, what);
    // A mere warning is refused too, because the score may then have been rendered with something
    // left out.
    if (said.find("Error") != std::string::npos || said.find("Warning") != std::string::npos)
        Fail("{}: abc2midi does not take it whole:\n{}", what, said);
    RunOrFail({"fluidsynth", "-n", "-i", "-q", "-r", "44100", "-g", "0.5", "-o", "synth.dynamic-sample-loading=1", "-F",
               render, soundfont.string(), midi},
              what);

    // The notes ring on past the score's end; that tail is laid over the start, so the tune loops without a seam.
    double length = 0;
    try {
        length = MidiSeconds(ReadBytes(midi));
    } catch (const BakeError& error) {
        // `MidiSeconds` sees only bytes, so the score's name is added here.
        Fail("{}: {}", what, error.what());
    }
    const double rendered = std::strtod(RunOrFail({"sox", "--i", "-D", render}, what).c_str(), nullptr);
    std::string messages;
    // For a score of 60 s rendered to 63.2 s, the body is the first 60 s and the last 3.2 s are
    // mixed over its start. A render of 58 s gets 2 s of silence instead.
    if (rendered > length + 0.01) {
        messages += RunOrFail({"sox", render, body, "trim", "0", Seconds(length)}, what);
        messages += RunOrFail({"sox", render, tail, "trim", Seconds(length)}, what);
        messages += RunOrFail({"sox", "-m", body, tail, "-C", "5", output.String(), "norm", "-3"}, what);
    } else {
        messages += RunOrFail(
            {"sox", render, "-C", "5", output.String(), "pad", "0", Seconds(length - rendered), "norm", "-3"}, what);
    }
    FailIfClipped(messages, what);
    CheckAudible(output.String(), what);
    output.Keep();
}

// Reads the bytes with one cursor, `at`, which the small readers below move forward; `need` only
// checks that enough bytes are left. The tracks are read first, collecting tempo changes and the
// last tick, and ticks become seconds at the end.
double MidiSeconds(const std::string& bytes) {
    std::size_t at = 0;
    auto need = [&](std::size_t count) {
        if (at + count > bytes.size()) Fail("the MIDI file ends early");
    };
    auto byte = [&] {
        need(1);
        return static_cast<unsigned char>(bytes[at++]);
    };
    auto number = [&](int count) {
        std::uint32_t value = 0;
        // The first byte is the highest: 01 E0 gives 480.
        for (int i = 0; i < count; ++i) value = value << 8 | byte();
        return value;
    };
    auto variable = [&] {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char b = byte();
            // Seven bits a byte, with the high bit saying that more follow: 83 60 gives 3 * 128 +
            // 96 = 480.
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80)) return value;
        }
        Fail("the MIDI file has a number longer than four bytes");
    };

    need(14);
    if (bytes.compare(0, 4, "MThd") != 0) Fail("it is not a MIDI file");
    at = 4;
    const std::uint32_t headerLength = number(4);
    number(2);  // format
    const std::uint32_t tracks = number(2), division = number(2);
    // A zero division is refused here because the ticks are divided by it at the end.
    if (division & 0x8000 || division == 0) Fail("the MIDI file counts time in frames, not beats");
    // Skips by the length the header states, so a longer header is passed over whole.
    at = 8 + headerLength;

    // Without a tempo event the standard's 120 beats a minute hold; an event at tick 0 replaces
    // this entry. One map serves the whole file, as a tempo set in one track applies to the
    // others.
    std::map<std::uint64_t, std::uint32_t> tempos{{0, 500000}};  // tick to microseconds a quarter note
    std::uint64_t end = 0;  // the last note's end; a track may close a little later
    for (std::uint32_t track = 0; track < tracks; ++track) {
        need(8);
        if (bytes.compare(at, 4, "MTrk") != 0) Fail("the MIDI file has a broken track");
        at += 4;
        const std::uint32_t trackLength = number(4);
        const std::size_t trackEnd = at + trackLength;
        std::uint64_t tick = 0;
        unsigned char status = 0;  // running status
        while (at < trackEnd) {
            tick += variable();
            const unsigned char first = byte();
            if (first == 0xff) {
                const unsigned char type = byte();
                const std::uint32_t length = variable();
                need(length);
                if (type == 0x51 && length == 3) {
                    tempos[tick] = number(3);
                } else {
                    at += length;
                }
                // Skips the update of `end`, so an end-of-track mark after the last note adds no
                // length.
                continue;
            }
            if (first == 0xf0 || first == 0xf7) {
                const std::uint32_t length = variable();
                need(length);
                at += length;
                continue;
            }
            // A byte below 0x80 is already the first data byte of a message that reuses the last
            // status; after a new status that byte is still to be read.
            if (first >= 0x80) {
                status = first;
                byte();
            } else if (status == 0) {
                Fail("the MIDI file has data without a status");
            }
            // Program changes and channel pressure carry a single data byte.
            if ((status & 0xf0) != 0xc0 && (status & 0xf0) != 0xd0) byte();  // the second data byte
            end = std::max(end, tick);
        }
        at = trackEnd;
    }
    double seconds = 0;
    for (auto tempo = tempos.begin(); tempo != tempos.end() && tempo->first < end; ++tempo) {
        const auto next = std::next(tempo);
        const std::uint64_t until = next == tempos.end() ? end : std::min(end, next->first);
        // With 480 ticks a beat, 960 ticks at 500000 and 960 more at 250000 give 1 + 0.5 = 1.5 s.
        // Tempo changes at or after the end are left out.
        seconds += static_cast<double>(until - tempo->first) * tempo->second / division / 1e6;
    }
    return seconds;
}

}  // namespace tv::bake
