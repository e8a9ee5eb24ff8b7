/*
 * Turns a file of clips into sampled tables that can be played by looking up two neighbouring
 * rows. Parsing reads each channel's keys, sorts them and evaluates the curve between them at 60
 * rows a second, so the key shapes and tangents matter only at load time. The samples lie row
 * after row with one column a track, and a column's index is the same in the tracks and in every
 * row. At play time `Locate` turns a time into a row and a fraction. Events are parsed beside the
 * tracks, by a function that controllers also use for the events of their states.
 */
#include "platform/animation/clip.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <typeindex>

#include "platform/content/content.hpp"
#include "platform/content/decode.hpp"

namespace tv {

namespace {

/// How a key runs on to the next one.
enum class Shape : std::uint8_t { Smooth, Linear, Step };

struct Key {
    float time = 0.f;
    // A colour fills all four lanes; any other key fills only the first.
    std::array<float, 4> value{};
    Shape shape = Shape::Smooth;
};

/// The channels that one word in a clip keys. A colour key holds four values, one for each; any other key one for all.
struct ChannelName {
    std::string_view word;
    std::array<Channel, 4> channels;
    int count;
    Shape shape;  ///< Unless a key says otherwise.

    bool IsColor() const { return channels[0] == Channel::Red; }
};

// `scale` feeds two channels from one value, while `color` feeds four channels from four.
// `IsColor` tells them apart by the first channel, so no other word may begin with Red.
constexpr ChannelName kChannelNames[] = {
    {"x", {Channel::X}, 1, Shape::Smooth},
    {"y", {Channel::Y}, 1, Shape::Smooth},
    {"rotation", {Channel::Rotation}, 1, Shape::Smooth},
    {"scale", {Channel::ScaleX, Channel::ScaleY}, 2, Shape::Smooth},
    {"scaleX", {Channel::ScaleX}, 1, Shape::Smooth},
    {"scaleY", {Channel::ScaleY}, 1, Shape::Smooth},
    {"visible", {Channel::Visible}, 1, Shape::Step},
    {"color", {Channel::Red, Channel::Green, Channel::Blue, Channel::Alpha}, 4, Shape::Linear},
};

// The whole text must be a number, so `0.5s` is refused. A time may pass the end by 0.0001 s to
// allow for rounding, and is then pulled back to exactly `length`.
float ParseTime(const Node& where, std::string_view text, float length) {
    if (text == "end") return length;
    float time = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
    if (error != std::errc{} || end != text.data() + text.size()) where.Fail("expected seconds or 'end'");
    if (time < 0.f || time > length + 1e-4f) where.Fail("the time lies outside the clip");
    return std::min(time, length);
}

Key ParseKey(const Node& node, const ChannelName& name, float length) {
    Key key{.time = ParseTime(node, node.key, length), .shape = name.shape};
    const Node* value = &node;
    if (node.IsList()) {
        const auto& items = node.List();
        if (items.empty() || items.size() > 2) node.Fail("expected a value, or a value and a shape");
        // A list is always read as a value and an optional shape, so a colour cannot be given as a
        // bare list of its numbers.
        value = &items[0];
        if (items.size() == 2) {
            const std::string& shape = items[1].Text();
            if (shape == "smooth")
                key.shape = Shape::Smooth;
            else if (shape == "linear")
                key.shape = Shape::Linear;
            else if (shape == "step")
                key.shape = Shape::Step;
            else
                items[1].Fail("expected smooth, linear or step");
        }
    }
    const DecodeScope scope;
    if (name.word == "visible") {
        bool shown = false;
        Decode(*value, shown, scope);
        key.value[0] = shown ? 1.f : 0.f;
        // Set after any written shape, so that even `[true, linear]` switches at its key instead
        // of passing through values between 0 and 1.
        key.shape = Shape::Step;
    } else if (name.IsColor()) {
        Color color;
        Decode(*value, color, scope);
        key.value = {color.r, color.g, color.b, color.a};
    } else {
        Decode(*value, key.value[0], scope);
    }
    return key;
}

/// Value per second at key `i`, from its neighbours; the ends of a clip that does not loop through them rest.
float Tangent(const std::vector<Key>& keys, std::size_t i, int lane, float length, bool periodic) {
    // The slope is the rise between both neighbours over their time apart. In a periodic clip the
    // first and last key are the same moment, so the search goes on past the seam. With length 1
    // and values 0, 1, -1, 0 at 0, 0.25, 0.75 and 1, the key before the first lies at -0.25 with
    // value -1, which gives (1 - -1) / 0.5 = 4. The last key gets 4 as well, so the loop has no
    // kink.
    const std::size_t last = keys.size() - 1;
    const Key* before = i > 0 ? &keys[i - 1] : nullptr;
    const Key* after = i < last ? &keys[i + 1] : nullptr;
    float beforeTime = before ? before->time : 0.f, afterTime = after ? after->time : 0.f;
    if (periodic && !before) {
        before = &keys[last - 1];
        beforeTime = before->time - length;
    }
    if (periodic && !after) {
        after = &keys[1];
        afterTime = after->time + length;
    }
    // Also keeps keys that share one time from dividing by zero.
    if (!before || !after || afterTime <= beforeTime) return 0.f;
    return (after->value[lane] - before->value[lane]) / (afterTime - beforeTime);
}

// Needs at least one key, sorted by time. Before the first key and after the last the curve is
// flat.
float Evaluate(const std::vector<Key>& keys, int lane, float t, float length, bool periodic) {
    if (t <= keys.front().time) return keys.front().value[lane];
    if (t >= keys.back().time) return keys.back().value[lane];
    // The last key is later than `t` here, so the search stops in range with a.time <= t < b.time
    // and `span` above zero. Of keys that share a time the later one wins, which lets a curve
    // jump.
    std::size_t i = 0;
    while (keys[i + 1].time <= t) ++i;
    const Key &a = keys[i], &b = keys[i + 1];
    const float span = b.time - a.time, u = (t - a.time) / span;
    switch (a.shape) {
        case Shape::Step: return a.value[lane];
        case Shape::Linear: return Mix(a.value[lane], b.value[lane], u);
        case Shape::Smooth: break;
    }
    // Tangents are per second while `u` runs from 0 to 1 over the span, so they are scaled by the
    // span before they enter the cubic Hermite curve. Between 0 and 10 with both tangents 0, u =
    // 0.25 gives 1.5625 and u = 0.5 gives 5.
    const float ma = Tangent(keys, i, lane, length, periodic) * span;
    const float mb = Tangent(keys, i + 1, lane, length, periodic) * span;
    const float u2 = u * u, u3 = u2 * u;
    return (2.f * u3 - 3.f * u2 + 1.f) * a.value[lane] + (u3 - 2.f * u2 + u) * ma +
           (3.f * u2 - 2.f * u3) * b.value[lane] + (u3 - u2) * mb;
}

/// One clip's tracks and their rows.
void ParseParts(const Node& parts, Clip& clip) {
    // Both grow in step with the clip's tracks: entry i holds the keys of column i and the lane of
    // their values that it reads.
    std::vector<std::vector<Key>> curves;
    std::vector<int> lanes;
    for (const Node& part : parts.Map()) {
        for (const Node& channel : part.Map()) {
            const auto* name = std::find_if(std::begin(kChannelNames), std::end(kChannelNames),
                                            [&](const ChannelName& n) { return n.word == channel.key; });
            if (name == std::end(kChannelNames)) channel.Fail("unknown channel '" + channel.key + "'");
            if (part.key == "." && !name->IsColor()) channel.Fail("only the colour of the animator's object is keyed");
            std::vector<Key> keys;
            for (const Node& key : channel.Map()) keys.push_back(ParseKey(key, *name, clip.length));
            if (keys.empty()) channel.Fail("a channel needs a key");
            // The file may list keys in any order. Keys with equal times must keep theirs, since
            // `Evaluate` lets the later one win.
            std::ranges::stable_sort(keys, {}, &Key::time);
            for (int i = 0; i < name->count; ++i) {
                clip.tracks.push_back({part.key, name->channels[i]});
                curves.push_back(keys);
                lanes.push_back(name->IsColor() ? i : 0);
            }
        }
    }
    // The slack keeps a rounding error in the product from adding a row. A length of 0.8 gives 48
    // steps and 49 rows; 0.81 gives 48.6 steps, so 50 rows, the last of them at 0.81 and not at
    // 49/60.
    const int rows = static_cast<int>(std::ceil(clip.length * Clip::kRate - 1e-3f)) + 1;
    clip.samples.resize(rows * clip.tracks.size());
    for (std::size_t column = 0; column < curves.size(); ++column) {
        const auto& keys = curves[column];
        // Three keys are the least for which the neighbours across the seam are inner keys and not
        // the ends themselves.
        const bool periodic =
            clip.loop && keys.size() > 2 && keys.front().time == 0.f && keys.back().time == clip.length;
        for (int row = 0; row < rows; ++row) {
            const float t = std::min(row / Clip::kRate, clip.length);
            clip.samples[row * curves.size() + column] = Evaluate(keys, lanes[column], t, clip.length, periodic);
        }
    }
}

Clip ParseClip(const Node& node) {
    Clip clip{.name = node.key};
    const DecodeScope scope;
    // Length and loop are read before the other fields, wherever they stand in the file, because
    // key times, event times and sampling depend on them.
    Decode(node.At("length"), clip.length, scope);
    // Written as a negation so that a length that is not a number fails too.
    if (!(clip.length > 0.f && clip.length <= 60.f))
        node.At("length").Fail("a clip lasts more than 0 s and at most 60");
    if (const Node* loop = node.Find("loop")) Decode(*loop, clip.loop, scope);
    for (const Node& item : node.Map()) {
        if (item.key == "parts") {
            ParseParts(item, clip);
        } else if (item.key == "events") {
            for (const Node& event : item.List()) clip.events.push_back(ParseEvent(event, clip.length));
        } else if (item.key != "length" && item.key != "loop") {
            item.Fail("unknown field '" + item.key + "'");
        }
    }
    std::ranges::stable_sort(clip.events, {}, &Clip::Event::time);
    return clip;
}

}  // namespace

Clip::Place Clip::Locate(double seconds) const {
    const int rows = Rows();
    // No tracks, or a clip too short for a second row.
    if (rows < 2) return {};
    double t = seconds;
    if (loop && (t >= length || t < 0.0)) {
        // `fmod` keeps the sign of the time: -0.2 in a loop of 0.8 s stays -0.2 and becomes 0.6
        // with the length added.
        t = std::fmod(t, static_cast<double>(length));
        if (t < 0.0) t += length;
    }
    t = std::clamp(t, 0.0, static_cast<double>(length));
    // Stops at the last row but one, so that the row after it exists. The end of a clip that does
    // not loop is that row with a fraction of 1.
    const int row = std::min(static_cast<int>(t * kRate), rows - 2);
    const double start = row / static_cast<double>(kRate);
    // The last step may be shorter than the others. In a clip of 0.81 s, 0.805 falls in row 48,
    // between 0.8 and 0.81, so the fraction is 0.5.
    const double end = std::min((row + 1) / static_cast<double>(kRate), static_cast<double>(length));
    return {row, static_cast<float>(std::clamp((t - start) / (end - start), 0.0, 1.0))};
}

// The pointer leads into `clips` and lasts only as long as that vector is neither changed nor
// destroyed.
const Clip* ClipLibrary::Find(std::string_view name) const {
    for (const Clip& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

ClipLibrary ClipLibrary::Parse(const Node& file) {
    ClipLibrary library;
    for (const Node& clip : file.Map()) {
        if (clip.key == "extends") continue;
        library.clips.push_back(ParseClip(clip));
    }
    return library;
}

std::shared_ptr<const ClipLibrary> ClipLibrary::Load(std::string_view path) {
    auto record = content().Cached(path, typeid(ClipLibrary), [](const Node& node) -> std::shared_ptr<const void> {
        return std::make_shared<const ClipLibrary>(Parse(node));
    });
    // The record comes back without its type; the cast holds because the function above makes the
    // very type that is passed as `typeid`.
    return std::static_pointer_cast<const ClipLibrary>(record);
}

// `0.3 Hit(2)` splits at the first space into the time 0.3 and `Hit(2)`, which gives the method
// `Hit` and the argument 2. Without brackets the argument stays 0.
Clip::Event ParseEvent(const Node& node, float length) {
    const std::string& text = node.Text();
    const auto space = text.find(' ');
    if (space == std::string::npos) node.Fail("expected 'TIME METHOD' or 'TIME METHOD(INT)'");
    Clip::Event event{.time = ParseTime(node, std::string_view(text).substr(0, space), length)};
    std::string_view call = std::string_view(text).substr(space + 1);
    if (const auto open = call.find('('); open != std::string_view::npos) {
        // Empty brackets leave an empty number, which `from_chars` refuses.
        const std::string_view number = call.substr(open + 1, call.size() - open - 2);
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), event.argument);
        if (call.back() != ')' || error != std::errc{} || end != number.data() + number.size()) {
            node.Fail("expected a whole number in brackets");
        }
        call = call.substr(0, open);
    }
    // Catches a missing name, as in `0.3 (2)`, and also a second space after the time or one
    // before the bracket.
    if (call.empty() || call.find(' ') != std::string_view::npos) node.Fail("expected one method name");
    event.method = call;
    return event;
}

}  // namespace tv
