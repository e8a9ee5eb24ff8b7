// Every arena screen, filled, at 4:3 and 21:9 in both languages: every text fits its place and no two overlap. With
// TARKVALE_SHOTS set to a folder, each is also saved there as a picture, for a look by eye.

#include <cstdlib>

#include <gmock/gmock.h>

#include "arena_run.hpp"
#include "platform/render/display.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"
#include "support/offscreen.hpp"
#include "support/pictures.hpp"

namespace tv {
namespace {

// The size drives both the arena's layout and the hidden display, so a saved picture shows the
// layout that was checked.
struct Aspect {
    const char* name;
    Vec2 size;
};
constexpr Aspect kAspects[] = {{"4x3", {960.f, 720.f}}, {"21x9", {1680.f, 720.f}}};

struct Screen {
    const char* name;
    /// From the lobby.
    std::vector<std::string> taps;
};
// A tap holds the dialog's name up to its first slash and the path inside it after that. Taps run
// in order, so a row that goes deeper repeats the whole way there: reward-paid is reward with one
// more tap.
const Screen kScreens[] = {
    {"lobby", {}},
    {"opponent", {"dialogPVP/root/opponents/o0/fight"}},
    {"history", {"dialogPVP/root/me/ways/history"}},
    {"top", {"dialogPVP/root/me/ways/top"}},
    {"reward", {"dialogPVP/root/me/ways/top", "dialogPVPRank/root/reward"}},
    {"reward-paid", {"dialogPVP/root/me/ways/top", "dialogPVPRank/root/reward", "dialogPVPReward/root/claim/button"}},
    {"shop", {"dialogPVP/root/me/ways/shop"}},
};

// Builds one entry of the HistoryUser reply. The doubled braces are how fmt writes a single one,
// and the opponent's rank comes out as 30 + id, so id 2 gives 32. The name goes in unescaped, so
// it must hold no quote or backslash.
std::string Fight(int id, const std::string& name, int victory, int attack) {
    return fmt::format(
        R"({{"idBattle":{},"rankUser":40,"avatarComperit":"/Tarkvale/icon.png","nameComperit":"{}","rankComperit":{},"powerComperit":"9000","countryComperit":"de","victory":{},"isAttack":{},"myTeam":{{"idSoldier":["90001","90004","61001","61005","62003","63002"],"levelSoldier":[12,9,8,8,7,5]}},"yourTeam":{{"idSoldier":["90007","61002","62007","63005"],"levelSoldier":[30,22,18,25]}}}})",
        id, name, 30 + id, victory, attack);
}

class ArenaScreensTest : public ArenaRun, public testing::WithParamInterface<std::tuple<Screen, Aspect, Language>> {
protected:
    ArenaScreensTest() : ArenaRun(std::get<1>(GetParam()).size) {}
    static void SetUpTestSuite() { UseOffscreenVideo(); }

    void SetUp() override {
        ArenaRun::SetUp();
        texts().SetLanguage(std::get<2>(GetParam()));
        const std::string avatar = Png(96, 96, 0x6b8fd8, 0xf2d4b0, 3);
        const std::string flag = Png(72, 48, 0xd94a4a, 0xf4c542, 3);
        // The pictures are captured by value because the handler outlives SetUp, while replies is
        // read through this at each request, so an entry changed later still counts. Flags and the
        // avatar are told by URL, all else by its action, and an action without an entry gets a
        // 404.
        server_->answer = [this, avatar, flag](const HttpRequest& request) {
            if (request.url.starts_with("/Ashgrove/Flags/")) return Ok(flag);
            if (request.url == "/Tarkvale/icon.png") return Ok(avatar);
            const auto reply = replies.find(ActionOf(request));
            return reply == replies.end() ? Refused(404) : reply->second;
        };
        me = ArenaPlayer("player-1", 40, "Rowan of the Vale", {90001, 90004}, {61001, 61005, 62003, 63002}, 12);
        me.isReward = "1";
        me.rankReward = "40";
        replies["GetUserPVP"] = Ok(WriteJson(me));
        replies["GetCompetitor"] =
            Ok("[" +
               WriteJson(ArenaPlayer("bot_1", 12, "Grimwald the Unyielding", {90002, 90003, 90007},
                                     {61002, 61003, 62001, 62004, 63001, 63003, 63005, 62007}, 20)) +
               "," + WriteJson(ArenaPlayer("bot_2", 9, "Ash", {90005}, {61004})) + "," +
               WriteJson(ArenaPlayer("bot_3", 33, "Nguyễn Thị Phương Thảo", {90006}, {62002, 62005})) + "," +
               WriteJson(ArenaPlayer("bot_4", 38, "W", {90001}, {61001})) + "]");
        replies["HistoryUser"] = Ok(R"({"PVPHistory":[)" + Fight(1, "Grimwald", 1, 1) + "," + Fight(2, "Ash", -1, 1) +
                                    "," + Fight(3, "Nguyễn Thị Phương Thảo Hoàng", 1, -1) + "]}");
        std::string top;
        // A comma goes before each entry but the first. Rank 2 carries a long Vietnamese name
        // among the short Defender ones, so one row of the list tests the width.
        for (int rank = 1; rank <= 20; ++rank) {
            top +=
                (rank > 1 ? "," : "") +
                WriteJson(ArenaPlayer("p" + std::to_string(rank), rank,
                                      rank == 2 ? "Nguyễn Thị Phương Thảo Hoàng Gia" : fmt::format("Defender {}", rank),
                                      {90001, 90002, 90003}, {61001, 61002, 62001, 62007, 63001, 63005, 61003}));
        }
        replies["GetTop"] = Ok(R"({"topRank":[)" + top + "]}");
        replies["GetRewardUser"] = Ok("7");
        GameStatic::PVPCoin = 1250;
        GameStatic::SetDiamond(480);
    }

    /// The drawn box of every live text, in screen pixels, as much of it as the scroll views above it show.
    static std::vector<std::pair<Box, const Text*>> TextBoxes() {
        std::vector<std::pair<Box, const Text*>> boxes;
        for (const Ref<Text>& text : FindAll<Text>()) {
            if (!text->IsLive() || text->text.empty()) continue;
            const Rect& rect = *text->Get<Rect>();
            // Read right to left: the text's bounds go from its own rect to the canvas, then from
            // the canvas to screen pixels, the space in which texts of different canvases can be
            // compared.
            Box box = (rect.Space()->CanvasToScreen() * rect.ToCanvas()).MapBox(text->Bounds());
            for (Ref<Object> above = text->object().Parent(); above; above = above->Parent()) {
                if (!above->Get<ScrollView>()) continue;
                const Box view = above->Get<Rect>()->ScreenBox();
                // The overlap of the two boxes. With a view ending at 720, a text from 700 to 730
                // counts as 700 to 720; one wholly outside gets a min past its max and is dropped
                // below. Nested scroll views each cut the box further.
                box = {glm::max(box.min, view.min), glm::min(box.max, view.max)};
            }
            if (box.min.x < box.max.x && box.min.y < box.max.y) boxes.emplace_back(box, text.get());
        }
        return boxes;
    }

    // Stays null unless a picture is saved. As a member of the derived class it is destroyed
    // before the ArenaRun part.
    std::unique_ptr<Display> display_;
};

TEST_P(ArenaScreensTest, TextsFitAndStayApart) {
    const auto& [screen, aspect, language] = GetParam();
    EnterArena();
    for (const std::string& tap : screen.taps) {
        const std::size_t slash = tap.find('/');
        TapIn(tap.substr(0, slash), tap.substr(slash + 1));
    }
    Run(1.5f);
    // Only the dialog on top counts: the hub lies dimmed beneath it, and a pop-up over its dialog.
    const auto boxes = TextBoxes();
    const bool popUp = FindNamed("pvp_reward_view") != nullptr;
    std::vector<std::pair<Box, const Text*>> shown;
    for (const auto& box : boxes) {
        const std::string path = box.second->object().Path();
        // The prefix also takes in dialogPVPRank, dialogPVPHistory and the like. While the pop-up
        // stands, a text must have pvp_reward_view in its path too, or the dialog beneath would be
        // reported as overlapping it.
        if (path.starts_with("dialogPVP") && (!popUp || path.find("pvp_reward_view") != std::string::npos)) {
            shown.push_back(box);
        }
    }
    // Without this, a renamed dialog would leave nothing to check and the loops below would pass.
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Text& text = *shown[i].second;
        EXPECT_TRUE(text.Fits()) << text.object().Path() << ": " << text.text;
        // Starts past i, so each pair is compared once and no text with itself: four texts make
        // six pairs.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i].first.Overlaps(shown[j].first))
                << text.object().Path() << " and " << shown[j].second->object().Path();
        }
    }
    if (const char* folder = std::getenv("TARKVALE_SHOTS")) {
        // Drawn only for the picture: a hidden display draws every frame it stands.
        display_ = std::make_unique<Display>(Display::Options{.size = aspect.size, .hidden = true, .vsync = false});
        Step(2);
        const auto file = std::filesystem::path(folder) /
                          fmt::format("arena-{}-{}-{}.png", screen.name, aspect.name, CodeOf(language));
        EXPECT_TRUE(display_->SaveFrame(file));
    }
}

// Seven screens, two aspects and two languages make 28 tests.
INSTANTIATE_TEST_SUITE_P(Arena, ArenaScreensTest,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kAspects),
                                          testing::Values(Language::English, Language::Vietnamese)),
                         [](const auto& info) {
                             std::string name =
                                 fmt::format("{}_{}_{}", std::get<0>(info.param).name, std::get<1>(info.param).name,
                                             CodeOf(std::get<2>(info.param)));
                             // gtest allows only letters, digits and underscores in a test name,
                             // so reward-paid becomes rewardpaid. The picture's file name keeps
                             // its hyphen.
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace tv
