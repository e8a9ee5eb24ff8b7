#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/game.hpp"
#include "platform/app/settings.hpp"
#include "platform/content/content.hpp"
#include "platform/core/paths.hpp"
#include "platform/device/device.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/pvp_shop_lists.hpp"
#include "state/social_login_controller.hpp"

namespace tv {

/// One run of the game over a data folder, prepared as the program prepares it, from the boot scene's first frame
/// on; ending it ends the run. The game state that outlives a world starts as a new process's, so a second run on
/// the same folder is a restart. The scenes past the boot scene are empty.
struct GameRun {
    Content content{ContentFolder()};
    World world{content, 1};
    SaveStore* store = nullptr;
    /// What the save manager told the player.
    std::vector<std::string> told;

    explicit GameRun(const std::filesystem::path& folder, std::function<std::unique_ptr<Transport>()> connect = {},
                     std::string language = "en") {
        GameStatic::Reset();
        SocialLoginController::_myFile.clear();
        SocialLoginController::_avatar.clear();
        PVPShopLists::arrItemShop.clear();
        world.Use<Device>().language = std::move(language);
        const std::string refusal =
            PrepareGameWorld(world, {.dataFolder = folder, .connect = std::move(connect)}, Settings{});
        if (!refusal.empty()) throw std::runtime_error("the game does not start: " + refusal);
        store = world.TryUse<SaveStore>();
        for (const char* scene : {"menu", "map", "game", "PVPMode"})
            content.Add(std::string("scenes/") + scene, "children: {ground: {}}");
        content.Add("scenes/loadingFirst", "children: {save: {DataManager: {}}}");
        world.LoadSceneNow("loadingFirst");
        DataManager::Instance()->tellPlayer = [this](const std::string& text) { told.push_back(text); };
        world.Step();
    }

    void Step(int frames) {
        while (frames-- > 0) world.Step();
    }
    /// Steps frames, a millisecond apart so that replies from another process can come, until `done` or 30 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace tv
