#include "platform/app/game.hpp"

#include <iostream>
#include <random>

#include "platform/app/settings.hpp"
#include "platform/app/window_loop.hpp"
#include "platform/content/content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/storage/xxtea.hpp"

namespace tv {

std::string PrepareGameWorld(World& world, const Launch& launch, Settings settings) {
    world.Provide(std::make_shared<Launch>(launch));
    const Settings& kept = world.Provide(std::make_shared<Settings>(std::move(settings)));
    world.Provide(
        std::make_shared<Texts>(world.content(), ChooseLanguage(kept.language, world.Use<Device>().language)));
    // One game at a time on a data folder: a second one would write over the first one's saves. Nothing else in the
    // folder is opened before the store's lock is held.
    SaveStore::Opening saves = SaveStore::Open(launch.dataFolder);
    if (!saves.store) return saves.refusal;
    world.Provide<SaveStore>(std::move(saves.store));
    world.Provide(std::make_shared<Obscuring>(kept.saveKey));
    world.Provide(launch.connect ? std::make_shared<Web>(launch.connect()) : std::make_shared<Web>());
    return {};
}

int PlayGame(const Launch& launch) {
    Content content(ContentFolder());
    World world(content, std::random_device{}());
    if (const std::string refusal = PrepareGameWorld(world, launch, Settings::Load(SettingsFile())); !refusal.empty()) {
        std::cerr << texts().Get(refusal) << '\n';
        return 1;
    }
    Settings& settings = world.Use<Settings>();

    const bool fullscreen = launch.fullscreen || settings.fullscreen;
    std::optional<Display> display;
    try {
        display.emplace(Display::Options{.size = settings.windowSize, .fullscreen = fullscreen, .readAhead = true});
    } catch (const DisplayError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    world.Use<Screen>().size = display->PixelSize();

    try {
        if (content.Has("scenes/loadingFirst")) world.LoadSceneNow("loadingFirst");
    } catch (const ContentError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    WindowLoop(world, *display, {.shotFolder = launch.dataFolder / "screenshots"}).Run();

    // Fullscreen is kept only when the player switched it, not when the command line asked for it.
    if (display->IsFullscreen() != fullscreen) settings.fullscreen = display->IsFullscreen();
    if (!display->IsFullscreen()) settings.windowSize = display->WindowSize();
    settings.Save(SettingsFile());
    return 0;
}

}  // namespace tv
