#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "state/data_assets.hpp"
#include "state/records/prefs.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

/// How strong the bots of a stretch of ranks are: level ranges drawn anew for every record, the records that stay
/// locked, and what their team may hold.
struct BotBand {
    struct Levels {
        int least = 1, most = 1;
    };
    Levels heroes, soldiers, runes;
    std::vector<int> lockedHeroes, lockedSoldiers;
    int heroesInTeam = 3;
    int budget = 3000;
};

/// The bot tool's bands, by the rank a bot is made for: the strongest below 10, the weakest from 12000 on.
BotBand BandOfRank(int rank);

/// The bands of the ladder that fills a new built-in server: its lower rungs are gentler than any of the tool's,
/// so that a player fresh from stage 20 can start to climb; from the middle up it takes the tool's bands.
BotBand LadderBand(int rank, int rungs);

/// Makes bot players for the arena: their unit records by band, a team within the budget, its power, a name usual
/// in the bot's country and the address of its picture.
class RandomAddBotPVP {
public:
    /// With the name lists and countries filled; the data assets are the caller's.
    explicit RandomAddBotPVP(std::uint32_t seed = std::random_device{}());

    std::vector<std::string> nameUS, nameVN, nameTH, nameRu, nameJa, nameZh, nameIt, nameBrazil, namePhil, nameFr,
        nameHung, namePolish;
    /// General nicknames, for any country.
    std::vector<std::string> nameGen;
    /// The country of each of the lists above, in the same order.
    std::vector<std::string> country;
    std::vector<HeroItemBase> datableHeroes;
    std::vector<SoldierItemBase> datableSoldieres;
    /// The host that serves the bots' pictures; its name holds "graph".
    std::string pictureHost = kPictureHost;
    std::string version;

    /// Seven heroes, 90001 to 90007.
    std::vector<HeroPrefs> MakeDemoHeroPref(const BotBand& band);
    /// The fifteen legend soldiers, 61001 to 63005, named as a new player's records name them.
    std::vector<SoldierPrefs> MakeDemoSoldierPref(const BotBand& band);
    /// The three runes, types 0, 1 and 2.
    std::vector<SeedPrefs> MakeDemoSeed(const BotBand& band);
    /// Different heroes drawn among the open ones, and `SoldierDemoFormation`.
    TeamFormation MakeBotFormation(const BotBand& band);
    /// Soldiers drawn among the open ones until the budget is spent, in the order taken.
    std::vector<SoldierFormation> SoldierDemoFormation(const BotBand& band);
    /// A quarter of the bots get a general nickname, the others a name of their country's list.
    std::string GetNameRandom(int countryIndex);

    /// A whole bot of this band with this 16-character id, as `CreateUserPVPData` uploads it.
    PlayerInfomation DemoUploadInfoPVP(const BotBand& band, const std::string& id);

    /// The 16 characters after the first of a `GetAvatarBot` reply; empty when the reply is too short.
    static std::string BotIdOf(std::string_view reply);
    /// The picture service's form of an address, without a scheme.
    std::string PictureOf(const std::string& id) const;

    static constexpr const char* kPictureHost = "graph.tarkvale.invalid";

private:
    int Draw(int least, int most);
    const std::vector<std::string>& NamesOf(int countryIndex) const;

    std::mt19937 random_;
};

/// The ladder of a new built-in server: `rungs` bots, best first, made with the heroes' and soldiers' data assets
/// of the content.
std::vector<PlayerInfomation> MakeLadder(int rungs = 100);

}  // namespace tv
