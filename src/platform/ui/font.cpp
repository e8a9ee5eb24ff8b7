/*
 * Opens fonts through SDL_ttf and serves glyph metrics, kerning and images, each worked out on
 * first request and then kept. A caller takes a face from `FaceOf`, lets `Resolve` swap it for the
 * fallback where a character is missing, and asks the result for the rest. Metrics are fractions
 * of the font size, taken from one large font, while images come from fonts opened at the
 * requested pixel size. The caches fill inside const methods without a lock, so two threads must
 * not use a face at once.
 */
#include "platform/ui/font.hpp"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"

namespace tv::fonts {
namespace {

/// The copy that the build puts beside the game's data, so that an installed game carries its fonts; else where
/// Debian's font packages put them (fonts-lato, fonts-vollkorn, fonts-droid-fallback).
std::string FontFile(const char* name, const char* package) {
    const auto own = ShareFolder() / "fonts" / name;
    std::error_code ignored;
    // With the error code passed in, a folder that cannot be looked at counts as one without the
    // font, and nothing is thrown.
    if (std::filesystem::exists(own, ignored)) return own.string();
    return fmt::format("/usr/share/fonts/truetype/{}/{}", package, name);
}

/// Metrics are read at this size, unhinted, so that layout does not depend on the screen.
constexpr int kMetricPixels = 128;

bool StartFonts() {
    // Initialises the library only if it is not yet running; after a failure the next call tries
    // again.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Fault(std::string("cannot start the font library: ") + TTF_GetError());
    return false;
}

// Gives null after logging when the library or the font fails, so callers must test the result.
TTF_Font* Open(const char* path, int pixels, int hinting, int outline) {
    if (!StartFonts()) return nullptr;
    TTF_Font* font = TTF_OpenFont(path, pixels);
    if (!font) {
        Log::Fault(fmt::format("cannot open the font {}: {}", path, TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontHinting(font, hinting);
    TTF_SetFontKerning(font, 1);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
}

}  // namespace

// One font file, with its opened sizes and caches. The references it hands out stay good while it
// lives: the maps do not move their entries when they grow, and nothing is erased.
class Face {
public:
    Face(std::string path, const Face* fallback) : path_(std::move(path)), fallback_(fallback) {
        metric_ = Open(path_.c_str(), kMetricPixels, TTF_HINTING_NONE, 0);
        if (!metric_) return;
        ascent_ = float(TTF_FontAscent(metric_)) / kMetricPixels;
        // The library gives the descent as a negative number; here it becomes a positive distance
        // below the baseline.
        descent_ = float(-TTF_FontDescent(metric_)) / kMetricPixels;
        lineHeight_ = float(TTF_FontLineSkip(metric_)) / kMetricPixels;
    }
    Face(const Face&) = delete;

    bool Has(char32_t code) const { return metric_ && TTF_GlyphIsProvided32(metric_, code); }
    // Turns to the fallback only if that has the character; otherwise this face stays in charge of
    // it. The search goes one step, so a fallback's own fallback is not asked.
    const Face& Resolve(char32_t code) const {
        return Has(code) || !fallback_ || !fallback_->Has(code) ? *this : *fallback_;
    }

    const GlyphMetrics& Metrics(char32_t code) const {
        // The entry is made before measuring, so a character that cannot be measured keeps the
        // default metrics and is not tried again.
        auto [at, added] = metrics_.try_emplace(code);
        if (added && metric_) {
            int minX, maxX, minY, maxY, advance;
            if (TTF_GlyphMetrics32(metric_, code, &minX, &maxX, &minY, &maxY, &advance) == 0) {
                at->second = {float(advance) / kMetricPixels, float(maxY) / kMetricPixels, float(minY) / kMetricPixels};
            }
        }
        return at->second;
    }

    float Kerning(char32_t left, char32_t right) const {
        if (!metric_) return 0.f;
        // The left character fills the upper half, so AV (0x41, 0x56) and VA have different keys.
        const std::uint64_t key = std::uint64_t(left) << 32 | right;
        auto [at, added] = kerning_.try_emplace(key, 0.f);
        if (added) at->second = float(TTF_GetFontKerningSizeGlyphs32(metric_, left, right)) / kMetricPixels;
        return at->second;
    }

    const GlyphImage& Glyph(char32_t code, int pixels, int outline) const {
        auto [at, added] = glyphs_.try_emplace({code, pixels, outline});
        if (added) at->second = Render(code, pixels, outline);
        return at->second;
    }

    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return lineHeight_; }

private:
    TTF_Font* Sized(int pixels, int outline) const {
        // A failed opening is kept as null, so it is logged once for each size and outline and not
        // at every glyph.
        auto [at, added] = sized_.try_emplace({pixels, outline}, nullptr);
        if (added) at->second = Open(path_.c_str(), pixels, TTF_HINTING_LIGHT, outline);
        return at->second;
    }

    // Measures with the plain font and draws with the outlined one, so that the outline is added
    // exactly once in the offsets below. Without an outline both are the same font. Every failure
    // gives an empty image, which `Glyph` keeps.
    GlyphImage Render(char32_t code, int pixels, int outline) const {
        TTF_Font* plain = Sized(pixels, 0);
        TTF_Font* font = Sized(pixels, outline);
        int minX, maxX, minY, maxY, advance;
        if (!plain || !font || TTF_GlyphMetrics32(plain, code, &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
        if (!surface) return {};
        // Brings the surface to a known layout, in which alpha is the top byte of each pixel.
        SDL_Surface* pixelsArgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!pixelsArgb) return {};

        const int width = pixelsArgb->w, height = pixelsArgb->h;
        // Starts as opaque white; only alpha is written below, so the glyph's shape lies in alpha
        // alone.
        std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4, 255);
        bool blank = true;
        SDL_LockSurface(pixelsArgb);
        for (int y = 0; y < height; ++y) {
            // Rows are stepped by `pitch`, in bytes, since a surface's rows may be padded beyond
            // their width.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(pixelsArgb->pixels) + std::ptrdiff_t(y) * pixelsArgb->pitch);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t alpha = row[x] >> 24;
                rgba[(std::size_t(y) * width + x) * 4 + 3] = alpha;
                blank = blank && alpha == 0;
            }
        }
        SDL_UnlockSurface(pixelsArgb);
        SDL_FreeSurface(pixelsArgb);
        // A glyph with nothing to see, such as a space, needs no sprite; its advance comes from
        // `Metrics`.
        if (blank) return {};

        // The library puts the pen this far in from the left, and the baseline this far down from the top.
        const int penX = outline + std::max(0, -minX);
        // The offset runs from the pen to the image's lower left corner. With an ascent of 30,
        // `maxY` 33 and outline 2, the baseline is 35 down; a height of 45 then puts the bottom
        // edge at -10, and `minX` -2 puts the left edge at -4.
        const int baselineY = outline + std::max(TTF_FontAscent(plain), maxY);
        return {MakePagedSprite(width, height, rgba), Vec2{float(-penX), float(baselineY - height)}};
    }

    std::string path_;
    const Face* fallback_;
    TTF_Font* metric_ = nullptr;
    // These proportions stand when the font cannot be opened, so that lines still have a height.
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
    mutable std::unordered_map<char32_t, GlyphMetrics> metrics_;
    mutable std::unordered_map<std::uint64_t, float> kerning_;
    mutable std::map<std::array<int, 2>, TTF_Font*> sized_;
    mutable std::map<std::tuple<char32_t, int, int>, GlyphImage> glyphs_;
};

const Face& FaceOf(FontStyle style) {
    // Made on first use and kept until the process ends, like the sprites made from them.
    static const Face* fallback = new Face(FontFile("DroidSansFallbackFull.ttf", "droid"), nullptr);
    // The order must follow the values of `FontStyle`, which index this array. The fallback is
    // made first because each face keeps a pointer to it.
    static const Face* faces[] = {new Face(FontFile("Lato-Regular.ttf", "lato"), fallback),
                                  new Face(FontFile("Lato-Bold.ttf", "lato"), fallback),
                                  new Face(FontFile("Vollkorn-Black.ttf", "vollkorn"), fallback)};
    return *faces[static_cast<int>(style)];
}

const Face& Resolve(const Face& face, char32_t code) {
    return face.Resolve(code);
}

const GlyphMetrics& Metrics(const Face& face, char32_t code) {
    return face.Metrics(code);
}

float Kerning(const Face& face, char32_t left, char32_t right) {
    return face.Kerning(left, right);
}

float Ascent(const Face& face) {
    return face.Ascent();
}

float Descent(const Face& face) {
    return face.Descent();
}

float LineHeight(const Face& face) {
    return face.LineHeight();
}

// For a face from `FaceOf` the reference holds until the process ends. Each new mix of character,
// size and outline adds an image that is not released.
const GlyphImage& Glyph(const Face& face, char32_t code, int pixels, int outline) {
    return face.Glyph(code, pixels, outline);
}

}  // namespace tv::fonts
