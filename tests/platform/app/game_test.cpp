/*
 * Checks that preparing a world gives the game its launch data, settings, save store, obscuring
 * and web service, or refuses when another game holds the data folder. It runs against a held
 * folder first and then a free one, and counts how often a connection is made.
 */
#include "platform/app/game.hpp"

#include <gtest/gtest.h>

#include "platform/app/settings.hpp"
#include "platform/content/content.hpp"
#include "platform/core/paths.hpp"
#include "platform/net/web.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/storage/xxtea.hpp"
#include "support/temp_folder.hpp"

namespace tv {
namespace {

/// Knows only its local profile.
class ProfileOnly final : public Transport {
public:
    void Send(HttpRequest, Done) override {}
    void Poll() override {}
    int Pending() const override { return 0; }
    // Fixed credentials, so the test can tell that the world's Web asks this transport.
    std::optional<Credentials> LocalAccount() override { return Credentials{"7", "token"}; }
};

TEST(PrepareGameWorld, GivesTheGameItsServicesOrRefusesASecondGameOnTheFolder) {
    TempFolder folder;
    Content content(ContentFolder());
    int connects = 0;
    const Launch launch{.dataFolder = folder / "saves", .server = "https://play.example.org", .connect = [&] {
                            // Shows whether preparation got as far as the network.
                            ++connects;
                            return std::make_unique<ProfileOnly>();
                        }};
    Settings settings;
    settings.saveKey = "0123456789abcdef";
    {
        // Another game holds the folder: the game server's file in it is not touched either.
        const SaveStore::Opening other = SaveStore::Open(launch.dataFolder);
        ASSERT_NE(other.store, nullptr);
        World world(content, 1);
        EXPECT_EQ(PrepareGameWorld(world, launch, settings), "platform.save-in-use");
        // The folder is claimed before anything connects.
        EXPECT_EQ(connects, 0);
    }
    World world(content, 1);
    // An empty string means success; otherwise the result is a message key.
    EXPECT_EQ(PrepareGameWorld(world, launch, settings), "");
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(world.Use<Launch>().server, "https://play.example.org");
    EXPECT_EQ(world.Use<Settings>().saveKey, settings.saveKey);
    EXPECT_EQ(world.Use<Obscuring>().Hide("Diamond"), Obscuring(settings.saveKey).Hide("Diamond"));
    ASSERT_NE(world.TryUse<SaveStore>(), nullptr);
    EXPECT_EQ(world.TryUse<SaveStore>()->Folder(), launch.dataFolder);
    ASSERT_TRUE(world.Use<Web>().LocalAccount());
    EXPECT_EQ(world.Use<Web>().LocalAccount()->userID, "7");
}

}  // namespace
}  // namespace tv
