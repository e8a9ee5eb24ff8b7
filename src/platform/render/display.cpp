#include "platform/render/display.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include "platform/core/log.hpp"
#include "platform/render/batch.hpp"
#include "platform/render/picture.hpp"

namespace tv {
namespace {

struct Texture {
    SDL_Texture* texture = nullptr;  ///< None for a picture that could not be read.
    Vec2 size{1.f};
    std::uint32_t version = 0;  ///< Of the picture it was made from.
};

/// Plain and greyed.
using Textures = std::array<std::optional<Texture>, 2>;

void MakeGrey(SDL_Surface& surface) {
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int row = 0; row < surface.h; ++row) {
        std::uint8_t* pixel = pixels + row * surface.pitch;
        for (int column = 0; column < surface.w; ++column, pixel += 4) {
            const int grey = (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2] + 500) / 1000;
            pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(grey);
        }
    }
}

/// Gives every clear pixel that touches a visible one the colour of its visible neighbours, still clear. Smoothing
/// between a sprite's edge and the clear padding around it then fades the edge's own colour rather than darkening
/// it towards black, so that pictures laid edge to edge, such as the widths of a backdrop, meet without a seam.
void BleedIntoClear(SDL_Surface& surface) {
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    const std::vector<std::uint8_t> before(pixels, pixels + static_cast<std::size_t>(surface.pitch) * surface.h);
    for (int row = 0; row < surface.h; ++row) {
        for (int column = 0; column < surface.w; ++column) {
            std::uint8_t* pixel = pixels + row * surface.pitch + column * 4;
            if (pixel[3] != 0) continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int y = std::max(row - 1, 0); y <= std::min(row + 1, surface.h - 1); ++y) {
                for (int x = std::max(column - 1, 0); x <= std::min(column + 1, surface.w - 1); ++x) {
                    const std::uint8_t* near = before.data() + y * surface.pitch + x * 4;
                    if (near[3] == 0) continue;
                    for (int channel = 0; channel < 3; ++channel) sum[channel] += near[channel];
                    ++count;
                }
            }
            if (count == 0) continue;
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] = static_cast<std::uint8_t>((sum[channel] + count / 2) / count);
            }
        }
    }
}

/// Four bytes a pixel in the order red, green, blue, alpha, whatever the source was.
SDL_Surface* ReadSurface(const Picture& picture) {
    SDL_Surface* source = picture.file.empty() ? SDL_CreateRGBSurfaceWithFormatFrom(
                                                     const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                     picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32)
                                               : IMG_Load(picture.file.c_str());
    if (!source) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(source);
    return converted;
}

void Forget(Textures& pair) {
    for (auto& texture : pair) {
        if (texture && texture->texture) SDL_DestroyTexture(texture->texture);
    }
}

/// The textures of the open display, by picture.
std::unordered_map<const Picture*, Textures>* openTextures = nullptr;

}  // namespace

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoReady = false, imageReady = false;
    std::unordered_map<const Picture*, Textures> textures;
    std::vector<SDL_Vertex> scratch;
    /// With `readAhead`, the baked pages that the first frame did not read, read, converted and bled on worker
    /// threads once that frame is shown, so that no later scene waits for a page's first use. At the end of a frame one
    /// that is ready becomes a texture, which waits in `madeAhead` for its picture's first draw; a page drawn before
    /// that takes its reading then.
    std::unordered_map<std::string, std::future<SDL_Surface*>> reading;
    std::unordered_map<std::string, SDL_Texture*> madeAhead;
    std::vector<std::future<void>> workers;
    bool readAhead = false, readingStarted = false;
    std::unordered_set<std::string> readFirst;  ///< The pages read before the others started.
    /// For a hidden display: waits until the frame is drawn. Nothing shows its frames, so nothing else tells a
    /// software driver to draw what it has queued, and the queue grows by every frame.
    void (*finish)() = nullptr;

    ~Impl() {
        for (auto& [file, surface] : reading) SDL_FreeSurface(surface.get());
        for (auto& [file, texture] : madeAhead) SDL_DestroyTexture(texture);
        for (auto& [picture, pair] : textures) Forget(pair);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (imageReady) IMG_Quit();
        if (videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    const Texture& TextureOf(const Picture& picture, bool greyed) {
        std::optional<Texture>& slot = textures[&picture][greyed];
        if (slot && slot->version == picture.version) return *slot;
        if (slot && slot->texture) SDL_DestroyTexture(slot->texture);
        slot.emplace();
        slot->version = picture.version;
        if (!greyed) {
            if (const auto made = madeAhead.find(picture.file.string()); made != madeAhead.end()) {
                int width = 0, height = 0;
                SDL_QueryTexture(made->second, nullptr, nullptr, &width, &height);
                slot->texture = made->second;
                slot->size = {static_cast<float>(width), static_cast<float>(height)};
                madeAhead.erase(made);
                return *slot;
            }
        }
        SDL_Surface* surface = nullptr;
        if (const auto read = reading.find(picture.file.string()); !greyed && read != reading.end()) {
            surface = read->second.get();
            reading.erase(read);
        } else if ((surface = ReadSurface(picture))) {
            BleedIntoClear(*surface);
            if (!readingStarted) readFirst.insert(picture.file.string());
        }
        if (!surface) {
            Log::Write(fmt::format("Cannot read the picture {}: {}. What it holds draws nothing.", picture.file,
                                   SDL_GetError()));
            return *slot;
        }
        if (greyed) MakeGrey(*surface);
        slot->texture = SDL_CreateTextureFromSurface(renderer, surface);
        slot->size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
        if (slot->texture) {
            SDL_SetTextureScaleMode(slot->texture, SDL_ScaleModeLinear);
        } else {
            Log::Write(fmt::format("Cannot make a texture of {}: {}", picture.file, SDL_GetError()));
        }
        return *slot;
    }

    void StartReading() {
        readingStarted = true;
        // Two workers, each taking every other page in the manifest's order: enough to have the pages ready while
        // the first scene plays, without holding many pages' pixels at once.
        constexpr std::size_t kWorkers = 2;
        auto files = std::make_shared<std::vector<std::filesystem::path>>(BakedPageFiles());
        // Pages that the first frame has read already are left out.
        std::erase_if(*files, [&](const std::filesystem::path& file) { return readFirst.contains(file.string()); });
        auto promises = std::make_shared<std::vector<std::promise<SDL_Surface*>>>(files->size());
        for (std::size_t i = 0; i < files->size(); ++i)
            reading.emplace((*files)[i].string(), (*promises)[i].get_future());
        for (std::size_t worker = 0; worker < std::min(kWorkers, files->size()); ++worker) {
            workers.push_back(std::async(std::launch::async, [files, promises, worker] {
                for (std::size_t i = worker; i < files->size(); i += kWorkers) {
                    Picture page;
                    page.file = (*files)[i];
                    SDL_Surface* surface = ReadSurface(page);
                    if (surface) BleedIntoClear(*surface);
                    (*promises)[i].set_value(surface);
                }
            }));
        }
    }

    void MakeOneAhead() {
        for (auto read = reading.begin(); read != reading.end(); ++read) {
            if (read->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
            SDL_Surface* surface = read->second.get();
            const std::string file = read->first;
            reading.erase(read);
            // A page that cannot be read is read again at its first draw, which says why.
            if (!surface) return;
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            if (!texture) return;
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            madeAhead.emplace(file, texture);
            return;
        }
    }

    void Clip(const PixelRect& clip) {
        const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(renderer, &rect);
    }

    void Fill(const DrawCommand& command) {
        Clip(command.clip);
        const Color& c = command.color;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(RoundToInt(Clamp01(c.r) * 255.f)),
                               static_cast<Uint8>(RoundToInt(Clamp01(c.g) * 255.f)),
                               static_cast<Uint8>(RoundToInt(Clamp01(c.b) * 255.f)),
                               static_cast<Uint8>(RoundToInt(Clamp01(c.a) * 255.f)));
        const SDL_Rect rect{command.clip.x, command.clip.y, command.clip.width, command.clip.height};
        SDL_RenderFillRect(renderer, &rect);
    }

    void Paint(const DrawCommand& command) {
        SDL_Texture* texture = nullptr;
        Vec2 size{1.f};
        if (command.picture) {
            const Texture& found = TextureOf(*command.picture, command.greyed);
            if (!found.texture) return;
            texture = found.texture;
            size = found.size;
        }
        const SDL_BlendMode blend = command.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blend);
        }
        Clip(command.clip);
        scratch.clear();
        for (const DeviceVertex& vertex : command.vertices) {
            const Vec2 uv = vertex.texel / size;
            scratch.push_back({{vertex.position.x, vertex.position.y},
                               {vertex.color[0], vertex.color[1], vertex.color[2], vertex.color[3]},
                               {uv.x, uv.y}});
        }
        SDL_RenderGeometry(renderer, texture, scratch.data(), static_cast<int>(scratch.size()), nullptr, 0);
    }
};

namespace {
Display* open = nullptr;
}  // namespace

Picture::~Picture() {
    if (!openTextures) return;
    const auto found = openTextures->find(this);
    if (found == openTextures->end()) return;
    Forget(found->second);
    openTextures->erase(found);
}

Display::Display(const Options& options) : impl_(std::make_unique<Impl>()) {
    if (open) throw DisplayError("a display is open already");
    // A hidden display draws into memory unless told otherwise: a hidden window on a screen may never be drawn.
    if (options.hidden) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_NORMAL);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        throw DisplayError(
            fmt::format("Cannot open a window: {}. Tarkvale needs a graphical desktop.", SDL_GetError()));
    }
    impl_->videoReady = true;
    // Video and its GL driver stay loaded for the rest of the process, as they do for a whole run of the game: a
    // later display need not load them again, and the driver's own allocations are still held at exit.
    [[maybe_unused]] static const bool held =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    // With no screen to be had, SDL falls back on drivers that draw into memory. A window meant to be seen must not
    // end up there unless someone asked for that driver by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!options.hidden && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        throw DisplayError(
            "Cannot open a window: there is no display. Tarkvale needs a graphical desktop "
            "(DISPLAY or WAYLAND_DISPLAY), or SDL_VIDEODRIVER=offscreen to draw unseen.");
    }
    impl_->imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     RoundToInt(options.size.x), RoundToInt(options.size.y), flags);
    if (!impl_->window) throw DisplayError(fmt::format("Cannot open a window: {}", SDL_GetError()));
    if (!options.hidden) SDL_SetWindowMinimumSize(impl_->window, 480, 320);

    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, accelerated);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (options.hidden) impl_->finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!impl_->renderer) throw DisplayError(fmt::format("Cannot draw in the window: {}", SDL_GetError()));
    impl_->readAhead = options.readAhead;
    open = this;
    openTextures = &impl_->textures;
}

Display::~Display() {
    if (open != this) return;
    open = nullptr;
    openTextures = nullptr;
}

Display* Display::Current() {
    return open;
}

Vec2 Display::PixelSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Display::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(impl_->window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool Display::IsFullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Display::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Write(fmt::format("Cannot switch fullscreen: {}", SDL_GetError()));
    }
}

std::uint32_t Display::WindowId() const {
    return SDL_GetWindowID(impl_->window);
}

void Display::Render(const DrawList& list) {
    SDL_Renderer* renderer = impl_->renderer;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const DrawCommand& command : list.commands) {
        if (command.clip.Empty()) continue;
        if (command.kind == DrawCommand::Kind::Clear) {
            impl_->Fill(command);
        } else {
            impl_->Paint(command);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void Display::Present() {
    SDL_RenderPresent(impl_->renderer);
    if (impl_->finish) impl_->finish();
    // The first frame reads only the pages it draws, so that it comes up soon; then the others are read meanwhile.
    if (impl_->readAhead && !impl_->readingStarted) impl_->StartReading();
    impl_->MakeOneAhead();
}

std::vector<std::uint8_t> Display::ReadPixels() const {
    const Vec2 size = PixelSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Log::Write(fmt::format("Cannot read the frame back: {}", SDL_GetError()));
        return {};
    }
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
    return pixels;
}

bool Display::SaveFrame(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> pixels = ReadPixels();
    const Vec2 size = PixelSize();
    SDL_Surface* surface = pixels.empty() ? nullptr
                                          : SDL_CreateRGBSurfaceWithFormatFrom(
                                                pixels.data(), static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                static_cast<int>(size.x) * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) Log::Write(fmt::format("Cannot save the frame as {}: {}", file, SDL_GetError()));
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

}  // namespace tv
