/*
 * Turns a YAML sound recipe into a Recipe and refuses it at the first thing that does not fit.
 * ReadRecipe parses the file and checks its keys, then takes the whole numbers through ReadCount
 * and the layers and effects through ReadChain. ReadChain cuts a chain into words and holds them
 * against the table in Effects and the pattern in IsNumber. Chains come out as flat lists of words
 * in the order written, and messages carry the file and, where one is known, the line.
 */
#include <map>
#include <regex>
#include <set>

#include <yaml-cpp/yaml.h>

#include "bake/audio.hpp"
#include "bake/error.hpp"

namespace tv::bake {

namespace {

/// The sox effects a recipe may use, with the words each takes besides numbers. None of them reads or writes a file.
const std::map<std::string, std::set<std::string>>& Effects() {
    // Built at the first call and kept until the program ends, so ReadChain may hold a pointer
    // into it.
    static const std::map<std::string, std::set<std::string>> effects = {
        {"synth",
         {"sine", "square", "triangle", "sawtooth", "trapezium", "exp", "noise", "whitenoise", "tpdfnoise", "pinknoise",
          "brownnoise", "pluck", "create", "mix", "amod", "fmod", "-j", "-n"}},
        {"fade", {"q", "h", "t", "l", "p"}},
        {"gain", {"-e", "-B", "-b", "-r", "-n", "-l", "-h"}},
        {"vol", {"amplitude", "power", "dB"}},
        {"norm", {}},
        {"reverb", {"-w"}},
        {"echo", {}},
        {"echos", {}},
        {"chorus", {"-t", "-s"}},
        {"flanger", {"sine", "triangle", "linear", "quadratic"}},
        {"phaser", {"-s", "-t"}},
        {"tremolo", {}},
        {"overdrive", {}},
        {"pitch", {"-q"}},
        {"speed", {}},
        {"tempo", {"-q", "-m", "-s", "-l"}},
        {"pad", {}},
        {"trim", {}},
        {"reverse", {}},
        {"delay", {}},
        {"repeat", {}},
        {"silence", {"-l"}},
        {"dcshift", {}},
        {"contrast", {}},
        {"lowpass", {"-1", "-2"}},
        {"highpass", {"-1", "-2"}},
        {"bandpass", {"-c"}},
        {"bandreject", {}},
        {"band", {"-n"}},
        {"equalizer", {}},
        {"bass", {}},
        {"treble", {}},
        {"allpass", {}},
        {"compand", {}},
        {"remix", {"-m", "-a", "-p"}},
        {"channels", {}},
        {"bend", {}},
        {"stretch", {}},
        {"hilbert", {}},
        {"loudness", {}},
        {"dither", {"-s"}},
        {"riaa", {}},
        {"earwax", {}},
        {"deemph", {}},
        {"swap", {}},
    };
    return effects;
}

/// Numbers as sox takes them: `0.05`, `-6`, `%-12`, `1800-700`, `2k`, `0:01.5`, `6:-70,-60,-20`, `100h`.
bool IsNumber(const std::string& word) {
    // The first part is one number with its signs, `%` and unit; the repeated group takes further
    // numbers behind separators. In `6:-70,-60` the group matches `:-70` and then `,-60`, the
    // separator class swallowing the minus signs.
    static const std::regex number(
        R"(([-+]?%?[-+]?(\d+\.?\d*|\.\d+)(dB|ms|[hkoqst])?)([-+:/,]+[-+]?%?(\d+\.?\d*|\.\d+)(dB|ms|[hkoqst])?)*)");
    return std::regex_match(word, number);
}

std::vector<std::string> ReadChain(const YAML::Node& node, const std::string& where) {
    std::vector<std::string> words;
    if (node.IsScalar()) {
        const std::string text = node.as<std::string>();
        for (std::size_t at = 0; (at = text.find_first_not_of(" \t\n", at)) != std::string::npos;) {
            // The last word may have no blank after it: find_first_of then gives npos, min turns
            // that into the text's size, and the next search from there ends the loop.
            const std::size_t end = std::min(text.find_first_of(" \t\n", at), text.size());
            words.push_back(text.substr(at, end - at));
            at = end;
        }
    } else if (node.IsSequence()) {
        for (const YAML::Node& word : node) {
            if (!word.IsScalar()) Fail("{}: a chain holds words and numbers", where);
            words.push_back(word.as<std::string>());
        }
    } else {
        Fail("{}: a chain is a line or a list of words", where);
    }
    // An effect's name is looked up first and switches the set of words for what follows it. In
    // `fade q 0.05 gain -n`, `q` is tested against fade and `-n` against gain; a chain that starts
    // with `q` fails, as no effect is open yet.
    const std::set<std::string>* allowed = nullptr;
    for (const std::string& word : words) {
        if (const auto effect = Effects().find(word); effect != Effects().end()) {
            allowed = &effect->second;
        } else if (!allowed) {
            Fail("{}: '{}' is not a sound effect", where, word);
        } else if (!IsNumber(word) && !allowed->contains(word)) {
            Fail("{}: '{}' is neither a number nor a word of this effect", where, word);
        }
    }
    return words;
}

int ReadCount(const YAML::Node& node, const char* key, int fallback, int least, int most, const std::string& file) {
    const YAML::Node value = node[key];
    // A missing key gives the fallback without the range test, so the caller's fallback must
    // itself be in range.
    if (!value) return fallback;
    const std::string where = fmt::format("{}:{}", file, value.Mark().line + 1);
    int number = 0;
    try {
        number = value.as<int>();
    } catch (const YAML::Exception&) {
        Fail("{}: {} is a whole number", where, key);
    }
    if (number < least || number > most) Fail("{}: {} is from {} to {}", where, key, least, most);
    return number;
}

}  // namespace

Recipe ReadRecipe(const std::filesystem::path& file) {
    const std::string name = file.string();
    YAML::Node root;
    try {
        root = YAML::LoadFile(name);
    } catch (const YAML::Exception& error) {
        Fail("{}:{}: {}", name, error.mark.line + 1, error.msg);
    }
    if (!root.IsMap()) Fail("{}: a recipe is a map of rate, channels, level, layers and effects", name);
    // Unknown keys are refused before any value is read: a misspelt `chanels` would otherwise
    // count as missing and quietly give one channel.
    for (const auto& entry : root) {
        const std::string key = entry.first.as<std::string>();
        if (key != "rate" && key != "channels" && key != "level" && key != "layers" && key != "effects")
            Fail("{}:{}: '{}' is not a key of a recipe", name, entry.first.Mark().line + 1, key);
    }
    Recipe recipe;
    recipe.rate = ReadCount(root, "rate", 44100, 8000, 96000, name);
    recipe.channels = ReadCount(root, "channels", 1, 1, 2, name);
    recipe.level = ReadCount(root, "level", 0, -12, 0, name);
    const YAML::Node layers = root["layers"];
    // A single chain written as `layers: synth sine` is refused too, since a scalar is not a
    // sequence.
    if (!layers || !layers.IsSequence() || layers.size() == 0) Fail("{}: a recipe needs a list of layers", name);
    for (const YAML::Node& layer : layers)
        recipe.layers.push_back(ReadChain(layer, fmt::format("{}:{}", name, layer.Mark().line + 1)));
    // Optional, and one chain for the whole recipe, where the layers are a list of chains.
    if (const YAML::Node effects = root["effects"])
        recipe.effects = ReadChain(effects, fmt::format("{}:{}", name, effects.Mark().line + 1));
    return recipe;
}

}  // namespace tv::bake
