/*
 * Turns a sound's path into a shared description of its file: length, frames, rate and channels,
 * without the samples. `Load` finds baked files by their content path and `LoadFile` takes a file
 * as given; both go through `Cached`, which opens a file only if its key is not yet known. Entries
 * stay in the map, so a `ClipData` keeps its address, by which the audio output finds its buffers.
 */
#include "platform/audio/audio_clip.hpp"

#include <map>

#include <fmt/core.h>
#include <sndfile.h>

#include "platform/content/node.hpp"
#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"

namespace tv {
namespace {

/// Each file once, by the path it was asked for.
std::map<std::string, std::shared_ptr<const ClipData>, std::less<>> clips;

/// Where a sound's path is baked, or empty for a path that names none.
std::filesystem::path BakedFile(std::string_view path) {
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || path.find('\\') != std::string_view::npos) return {};
    // Keeps the path below the baked folder, and keeps one sound from having several spellings.
    for (const auto& part : relative) {
        if (part == ".." || part == ".") return {};
    }
    // The size test refuses the bare folder name. `sounds/ui/tap` becomes `sounds/ui/tap.wav` in
    // the baked folder.
    if (path.starts_with("sounds/") && path.size() > 7) return BakedFolder() / (std::string(path) + ".wav");
    if (path.starts_with("music/") && path.size() > 6) return BakedFolder() / (std::string(path) + ".ogg");
    return {};
}

std::shared_ptr<const ClipData> ReadHeader(std::string path, const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        Log::Write(fmt::format("Cannot read the sound {}: {}", file.string(), sf_strerror(nullptr)));
        return nullptr;
    }
    sf_close(sound);
    // Playback has formats for mono and stereo alone, and the length below is divided by the rate:
    // 66150 frames at 44100 Hz make 1.5 s.
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        Log::Write(fmt::format("The sound {} has {} channels at {} Hz; only one or two play", file.string(),
                               info.channels, info.samplerate));
        return nullptr;
    }
    return std::make_shared<const ClipData>(ClipData{
        .path = std::move(path),
        .file = file,
        .length = static_cast<float>(static_cast<double>(info.frames) / info.samplerate),
        .frames = info.frames,
        .sampleRate = info.samplerate,
        .channels = info.channels,
    });
}

// Only successes are remembered. A file that is missing or cannot be read gives an empty clip and
// is looked for again next time.
AudioClip Cached(std::string_view key, const std::filesystem::path& file) {
    if (auto found = clips.find(key); found != clips.end()) return AudioClip(found->second);
    std::error_code ignored;
    if (file.empty() || !std::filesystem::is_regular_file(file, ignored)) return {};
    auto data = ReadHeader(std::string(key), file);
    if (data) clips.emplace(key, data);
    return AudioClip(std::move(data));
}

}  // namespace

AudioClip AudioClip::Load(std::string_view path) {
    return Cached(path, BakedFile(path));
}

AudioClip AudioClip::LoadFile(const std::filesystem::path& file) {
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(file, ignored);
    return Cached(absolute.string(), absolute);
}

// No value means no sound and is no error; a path that yields no clip is reported on the node.
void Decode(const Node& node, AudioClip& out, const DecodeScope&) {
    out = {};
    if (node.IsNone()) return;
    out = AudioClip::Load(node.Text());
    if (!out) node.Fail("unknown sound '" + node.scalar + "'");
}

}  // namespace tv
