/*
 * Makes arena bots from a band, which holds level ranges, locked units and team limits. MakeLadder
 * fills one generator with the unit assets, LadderBand picks a band for each rung, and
 * DemoUploadInfoPVP turns it into a finished player with records, team, name and power. The draws
 * all come in sequence from the generator's random_, so with a fixed seed an added or moved draw
 * changes what follows it. The asset lists must be filled before DemoUploadInfoPVP, as the power
 * is computed from them.
 */
#include "pvp/random_add_bot_pvp.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "platform/content/reflect.hpp"
#include "platform/scene/world.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/pvp_rules.hpp"
#include "state/team_power.hpp"

namespace tv {
namespace {

constexpr int kFirstHero = 90001, kHeroes = 7;
constexpr int kLegendFamilies[] = {61, 62, 63};
constexpr int kTypes = 5;
/// The least budget at which another soldier is sought.
constexpr int kLeastSpend = 300;

bool Has(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// An id is the family times 1000 plus the type, so family 62 and type 3 give 62003. Other code
// here gets the type back as id % 1000.
std::vector<int> LegendIds() {
    std::vector<int> ids;
    for (const int family : kLegendFamilies) {
        for (int type = 1; type <= kTypes; ++type) ids.push_back(family * 1000 + type);
    }
    return ids;
}

}  // namespace

// The values are, in order, the levels of heroes, soldiers and runes, then the locked heroes and
// locked soldiers; team size and budget keep their defaults of 3 and 3000. The first bound above
// the rank decides, so 49 falls in the second band and 50 in the third.
BotBand BandOfRank(int rank) {
    if (rank < 10) return {{60, 60}, {60, 60}, {59, 59}, {}, {}};
    if (rank < 50) return {{55, 59}, {55, 59}, {50, 58}, {}, {}};
    if (rank < 200) return {{45, 54}, {50, 54}, {45, 54}, {}, {63005}};
    if (rank < 1000) return {{35, 49}, {45, 49}, {35, 44}, {90007}, {62005, 63005}};
    if (rank < 3000) return {{30, 44}, {40, 44}, {30, 39}, {90007}, {61005, 62005, 63005}};
    if (rank < 7000) return {{25, 34}, {35, 39}, {25, 34}, {90006, 90007}, {61005, 62004, 62005, 63004, 63005}};
    if (rank < 12000) {
        return {{20, 29}, {25, 34}, {20, 29}, {90005, 90006, 90007}, {61004, 61005, 62004, 62005, 63004, 63005}};
    }
    return {{15, 24},
            {15, 29},
            {10, 24},
            {90004, 90005, 90006, 90007},
            {61004, 61005, 62003, 62004, 62005, 63003, 63004, 63005}};
}

BotBand LadderBand(int rank, int rungs) {
    // The upper seven tenths climb through the tool's bands, a tenth of the ladder each, the top three strongest.
    const int top = rungs * 7 / 10;
    if (rank <= top) {
        // With 100 rungs a step is ten ranks: 1 to 10 give step 0, 11 to 20 step 1, and 61 to 70
        // step 6. The max keeps a ladder of fewer than ten rungs from dividing by zero.
        const int step = (rank - 1) / std::max(1, rungs / 10);
        if (step == 0) return BandOfRank(rank <= 3 ? 1 : 10);
        constexpr int kToolRanks[] = {50, 200, 1000, 3000, 7000, 12000};
        // Each entry is the first rank of its band in BandOfRank, so the two must change together.
        // The min is needed when the rungs do not divide evenly: 19 rungs give a top of 13 and a
        // step size of 1, so rank 13 has step 12 and takes the last entry.
        return BandOfRank(kToolRanks[std::min(step - 1, 5)]);
    }

    // The rookies: at the bottom one hero of level 1 to 3 and one cheap soldier, stronger rung by rung.
    const int first = top + 1;
    // t falls from 1 at the first rookie rung to 0 at the bottom: with 100 rungs, rank 71 gives
    // 29/29 and rank 100 gives 0/29. A ladder whose only rookie rung is the last one would divide
    // by zero, so it takes 1.
    const float t = rungs > first ? static_cast<float>(rungs - rank) / static_cast<float>(rungs - first) : 1.f;
    const int level = 1 + static_cast<int>(std::lround(t * 10.f));
    // At t = 0 the level is 1, which gives heroes 1 to 3, soldiers 1 to 2 and runes 0. At t = 1 it
    // is 11, which gives heroes 11 to 13, soldiers 10 to 12 and runes 0 to 5.
    BotBand band{{level, level + 2}, {std::max(1, level - 1), level + 1}, {0, static_cast<int>(std::lround(t * 5.f))}};
    band.heroesInTeam = t < 0.34f ? 1 : t < 0.67f ? 2 : 3;
    // Just as many heroes stay open as the team holds, so the draw has no choice: a team of two is
    // 90001 and 90002.
    for (int hero = kFirstHero + band.heroesInTeam; hero < kFirstHero + kHeroes; ++hero) {
        band.lockedHeroes.push_back(hero);
    }
    for (const int id : LegendIds()) {
        // Types 3 to 5 are locked, which leaves six open soldiers, types 1 and 2 of the three
        // families.
        if (id % 1000 > 2) band.lockedSoldiers.push_back(id);
    }
    // The budget runs from 300 at the bottom to 900. It must not fall below kLeastSpend, or
    // SoldierDemoFormation would take no soldier at all.
    band.budget = 300 + static_cast<int>(std::lround(t * 600.f));
    return band;
}

/// In its own file: the name lists.
void FillBotNames(RandomAddBotPVP& bot);

RandomAddBotPVP::RandomAddBotPVP(std::uint32_t seed) : random_(seed) {
    FillBotNames(*this);
    // The position in this list is also the index for NamesOf, so a country and its name list must
    // be added or moved together.
    country = {"us", "vn", "th", "ru", "jp", "cn", "it", "br", "ph", "fr", "hu", "pl"};
}

// Both ends are included, so Draw(0, 99) has 100 outcomes. A most below least is raised to least,
// because the distribution requires ordered bounds.
int RandomAddBotPVP::Draw(int least, int most) {
    return std::uniform_int_distribution<int>(least, std::max(least, most))(random_);
}

std::vector<HeroPrefs> RandomAddBotPVP::MakeDemoHeroPref(const BotBand& band) {
    std::vector<HeroPrefs> heroes;
    for (int id = kFirstHero; id < kFirstHero + kHeroes; ++id) {
        // Locked heroes draw a level too, so the number of draws does not depend on the band's
        // lock list.
        const int level = Draw(band.heroes.least, band.heroes.most);
        heroes.emplace_back(static_cast<EnumID::PlayerID>(id), Has(band.lockedHeroes, id) ? 0 : 1, level, 0, 0);
    }
    return heroes;
}

std::vector<SoldierPrefs> RandomAddBotPVP::MakeDemoSoldierPref(const BotBand& band) {
    // The names come from a freshly built state, not from the running game's records; an id
    // missing there gets an empty name.
    const GameStaticState fresh;
    std::vector<SoldierPrefs> soldiers;
    for (const int id : LegendIds()) {
        const auto named = std::ranges::find(fresh.SoldierPrefs, id, &SoldierPrefs::m_id);
        const std::string name = named != fresh.SoldierPrefs.end() ? named->m_name : "";
        const int level = Draw(band.soldiers.least, band.soldiers.most);
        soldiers.emplace_back(id, name, id % 1000, Has(band.lockedSoldiers, id) ? 0 : 1, level, 1);
    }
    return soldiers;
}

std::vector<SeedPrefs> RandomAddBotPVP::MakeDemoSeed(const BotBand& band) {
    std::vector<SeedPrefs> runes;
    for (int type = 0; type < 3; ++type) runes.emplace_back(type, 1, Draw(band.runes.least, band.runes.most), 0, 0);
    return runes;
}

TeamFormation RandomAddBotPVP::MakeBotFormation(const BotBand& band) {
    std::vector<int> candidates;
    // These records are a second set, apart from those in the uploaded snapshot, and their levels
    // are dropped. The unlock flags follow from the band alone, so both sets agree on which heroes
    // are open.
    for (const HeroPrefs& hero : MakeDemoHeroPref(band)) {
        if (hero.m_unlock == 1) candidates.push_back(static_cast<int>(hero.m_id));
    }
    TeamFormation team;
    // A hero that is drawn leaves the candidates, so none appears twice. With fewer open heroes
    // than heroesInTeam the team is simply shorter.
    for (int i = 0; i < band.heroesInTeam && !candidates.empty(); ++i) {
        const int at = Draw(0, static_cast<int>(candidates.size()) - 1);
        team.heroFormation.emplace_back(candidates[at]);
        candidates.erase(candidates.begin() + at);
    }
    team.soldierFormation = SoldierDemoFormation(band);
    return team;
}

std::vector<SoldierFormation> RandomAddBotPVP::SoldierDemoFormation(const BotBand& band) {
    std::vector<SoldierPrefs> candidates;
    for (SoldierPrefs& soldier : MakeDemoSoldierPref(band)) {
        if (soldier.m_unlock == 1) candidates.push_back(std::move(soldier));
    }
    const auto cheap = [](const SoldierPrefs& soldier) { return soldier.m_type == 1 || soldier.m_type == 2; };
    std::vector<SoldierFormation> taken;
    int budget = band.budget;
    while (budget >= kLeastSpend && !candidates.empty()) {
        const int at = Draw(0, static_cast<int>(candidates.size()) - 1);
        const int cost = PvpTeamRule::Cost(candidates[at].m_type);
        // Types 1 and 2 are taken even when they overdraw the budget, which then ends the loop. A
        // dearer soldier must fit: if 400 is left and the drawn one costs 500, it stays a
        // candidate and another draw follows, as long as a cheap one remains.
        if (cheap(candidates[at]) || budget - cost >= 0) {
            taken.emplace_back(candidates[at].m_id);
            candidates.erase(candidates.begin() + at);
            budget -= cost;
        } else if (std::ranges::none_of(candidates, cheap)) {
            // With no cheap soldier left, further draws could go on missing forever, so the first
            // one that does not fit ends the search.
            break;
        }
    }
    return taken;
}

const std::vector<std::string>& RandomAddBotPVP::NamesOf(int countryIndex) const {
    // In the order of country, which the index refers to; an index outside 0 to 11 is clamped to
    // the nearest list.
    const std::vector<std::string>* lists[] = {&nameUS, &nameVN,     &nameTH,   &nameRu, &nameJa,   &nameZh,
                                               &nameIt, &nameBrazil, &namePhil, &nameFr, &nameHung, &namePolish};
    return *lists[std::clamp(countryIndex, 0, 11)];
}

std::string RandomAddBotPVP::GetNameRandom(int countryIndex) {
    // The outcomes 0 to 24 are 25 of 100. The chosen list must hold at least one name, since an
    // entry is read from it directly.
    const std::vector<std::string>& names = Draw(0, 99) < 25 ? nameGen : NamesOf(countryIndex);
    return names[Draw(0, static_cast<int>(names.size()) - 1)];
}

std::string RandomAddBotPVP::BotIdOf(std::string_view reply) {
    constexpr std::size_t kIdLength = 16;
    // The first character is skipped, so a reply needs at least 17 characters to yield a full id.
    return reply.size() > kIdLength ? std::string(reply.substr(1, kIdLength)) : std::string();
}

std::string RandomAddBotPVP::PictureOf(const std::string& id) const {
    return pictureHost + "/" + id + "/picture?type=normal";
}

PlayerInfomation RandomAddBotPVP::DemoUploadInfoPVP(const BotBand& band, const std::string& id) {
    // Heroes, soldiers and runes are drawn for the bot, while skills and item bag are taken from
    // the running game's state. A braced list is evaluated left to right, which fixes the order of
    // the draws.
    UserSavePVPData snapshot{MakeDemoHeroPref(band), MakeDemoSoldierPref(band), GameStatic::SkillPrefs,
                             GameStatic::ItemBagPrefs, MakeDemoSeed(band)};
    // One index serves both the country and the name, so the two match unless a general nickname
    // is drawn.
    const int countryIndex = Draw(0, static_cast<int>(country.size()) - 1);
    const TeamFormation team = MakeBotFormation(band);

    // Each unit's level is its record's (the first record's when none has its id); each draws its own rune.
    const auto levelOf = [](const auto& records, int unit) -> std::optional<int> {
        if (records.empty()) return std::nullopt;
        for (const auto& record : records) {
            if (static_cast<int>(record.m_id) == unit) return record.m_level;
        }
        return records.front().m_level;
    };
    // The lambdas refer to the local snapshot, and the rune is a pointer into it, so these sources
    // must not outlive this call. MakeDemoSeed makes three runes, so the draw has something to
    // pick from.
    const PowerSources sources{
        .heroes = datableHeroes,
        .soldiers = datableSoldieres,
        .heroLevel = [&](int unit) { return levelOf(snapshot.HeroPrefs, unit); },
        .soldierLevel = [&](int unit) { return levelOf(snapshot.SoldierPrefs, unit); },
        .rune = [&] { return &snapshot.SeedPrefs[Draw(0, static_cast<int>(snapshot.SeedPrefs.size()) - 1)]; },
    };

    PlayerInfomation bot;
    bot.idUser = "bot_" + id;
    bot.name = GetNameRandom(countryIndex);
    bot.avatar = PictureOf(id);
    bot.country = country[countryIndex];
    bot.power = std::to_string(TeamPower(team, sources));
    bot.infoPlayer = WriteJson(snapshot);
    bot.teamFormation = WriteJson(team);
    bot.energy = "5";
    bot.isBoss = "1";
    bot.version = version;
    return bot;
}

std::vector<PlayerInfomation> MakeLadder(int rungs) {
    RandomAddBotPVP generator;
    for (int id = kFirstHero; id < kFirstHero + kHeroes; ++id) {
        // The content must hold an asset for each id from 90001 to 90007, and the same goes for
        // the fifteen soldiers below. The generator keeps copies.
        generator.datableHeroes.push_back(*LoadAsset<HeroItemBase>("data/heroes/" + std::to_string(id)));
    }
    for (const int id : LegendIds()) {
        generator.datableSoldieres.push_back(*LoadAsset<SoldierItemBase>("data/soldiers/" + std::to_string(id)));
    }
    std::vector<PlayerInfomation> ladder;
    for (int rank = 1; rank <= rungs; ++rank) {
        // Ids of the form that the game server hands out, numbered by rung.
        ladder.push_back(generator.DemoUploadInfoPVP(LadderBand(rank, rungs), fmt::format("{:016}", rank)));
    }
    return ladder;
}

}  // namespace tv
