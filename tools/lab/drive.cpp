// `drive`: commands from standard input, one a line, played on the real game as a person would.

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "auto_player.hpp"
#include "battle/game_manager.hpp"
#include "lab.hpp"
#include "lab_game.hpp"
#include "platform/animation/animator.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/render/drawing.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"

namespace tv::lab {
namespace {

/// How far above its landing point a falling power may be while `hurts` looks under it, in world units.
constexpr float kFallHeight = 4.75f;
/// How far below a unit's feet a tap on `fight` or `friend` lands, in pixels.
constexpr float kBelowFeet = 25.f;
/// The longest `until` waits, in seconds of game time.
constexpr double kUntilLimit = 600.0;
/// The scene that an account's download opens.
constexpr const char* kHubScene = "map";

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Vec2 TouchPoint(const LabGame& game, const Object& object) {
    const std::optional<Vec2> at = game.TouchPoint(object);
    if (!at) throw Failure("'" + object.name + "' is not on the UI and there is no main camera");
    return *at;
}

/// A live object by its name, or by a path below one: `CampAContainer/castle`.
Ref<Object> Lookup(const std::string& path) {
    const std::size_t slash = path.find('/');
    Ref<Object> object = FindNamed(path.substr(0, slash));
    if (object && slash != std::string::npos) object = object->Child(path.substr(slash + 1));
    if (!object || !object->IsActive()) throw Failure("nothing live is at '" + path + "'");
    return object;
}

/// One of ours for `tap fight` or `tap friend`: the soldier or hero that stands furthest forward, where the fight
/// is, or the one that stands furthest back, clear of the bag and the buttons on the right of the screen.
Ref<Object> FieldUnit(bool foremost) {
    Ref<Object> chosen;
    const auto consider = [&](const auto& unit) {
        if (!unit.object().IsActive() || unit.isDead || unit.isTower) return;
        const float x = unit.object().Position().x;
        if (!chosen || (foremost ? x > chosen->Position().x : x < chosen->Position().x)) chosen = &unit.object();
    };
    for (const Ref<SoldierController>& unit : FindAll<SoldierController>()) consider(*unit);
    for (const Ref<PlayerController>& unit : FindAll<PlayerController>()) consider(*unit);
    if (!chosen) throw Failure("none of ours is on the field");
    return chosen;
}

Vec2 ReadPoint(std::istringstream& words) {
    Vec2 point;
    if (!(words >> point.x >> point.y)) throw Failure("expected two numbers, X and Y");
    return point;
}

Json Buttons(const LabGame& game) {
    Json list = Json::array();
    for (const Ref<Button>& button : FindAll<Button>()) {
        if (!button->IsInteractable()) continue;
        const Vec2 at = TouchPoint(game, button->object());
        list.push_back({{"name", button->object().name}, {"x", at.x}, {"y", at.y}});
    }
    return list;
}

/// The living units of one kind that run `kind` now.
template <class Unit>
std::vector<Ref<Unit>> Under(StatusEffects::Kind kind) {
    std::vector<Ref<Unit>> found;
    for (const Ref<Unit>& unit : FindAll<Unit>()) {
        if (unit->object().IsActive() && !unit->isDead && unit->statusEffects.Running(kind)) found.push_back(unit);
    }
    return found;
}

float Health(const MonsterController& unit) {
    return unit.currentHp;
}

/// Plays on `seconds` and tells whether any of `units` has lost hit points meanwhile.
bool LoseHealth(LabGame& game, const std::vector<Ref<MonsterController>>& units, double seconds) {
    std::vector<float> before;
    for (const Ref<MonsterController>& unit : units) before.push_back(Health(*unit));
    game.RunSeconds(seconds);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] && Health(*units[i]) < before[i]) return true;
    }
    return false;
}

/// What the boons change on a soldier or the hero.
struct Boosted {
    int atkMax = 0, armour = 0;
    float interval = 0.f, pace = 0.f;
};
Boosted Read(const SoldierController& unit) {
    return {unit.atkMax, unit.armor, unit.atkSpeed, unit.navAgent ? unit.navAgent->maxSpeed : 0.f};
}
Boosted Read(const PlayerController& unit) {
    return {unit.atkMax, unit.def, unit.atkSpeed, unit.navAgent ? unit.navAgent->maxSpeed : 0.f};
}

/// Ends `kind` on every unit of type `Unit` that runs it; `acted` compares each as it was with it after the end.
/// Counts them, and throws when one shows no change.
template <class Unit>
int EndAndCompare(StatusEffects::Kind kind, const std::string& effect,
                  const std::function<bool(const Boosted&, const Boosted&)>& acted) {
    int count = 0;
    for (const Ref<Unit>& unit : Under<Unit>(kind)) {
        const Boosted during = Read(*unit);
        unit->statusEffects.Stop(kind);
        if (!acted(during, Read(*unit))) {
            throw Failure(effect + " did not change '" + unit->object().name + "' as it should, or its end left it so");
        }
        ++count;
    }
    return count;
}

/// `affects EFFECT`: the effect acts on the units it reached. A frozen monster stands still; a poisoned one loses hit
/// points; wrath doubles the blows of a soldier or the hero, speed shortens the pause between them and quickens the
/// pace, mist thickens a soldier's armour (each seen by ending the effect and finding the value as it was before);
/// the spring's heal runs on them.
void CheckEffect(LabGame& game, const std::string& effect) {
    using Kind = StatusEffects::Kind;
    const Failure none("no living unit is under " + effect);
    if (effect == "freeze") {
        const std::vector<Ref<MonsterController>> frozen = Under<MonsterController>(Kind::Freeze);
        if (frozen.empty()) throw none;
        std::vector<Vec3> at;
        for (const Ref<MonsterController>& monster : frozen) {
            if (monster->animator && monster->animator->speed != 0.f) throw Failure("a frozen monster moves its limbs");
            at.push_back(monster->object().Position());
        }
        game.RunSeconds(0.5);
        for (std::size_t i = 0; i < frozen.size(); ++i) {
            if (frozen[i] && glm::distance(frozen[i]->object().Position(), at[i]) > 0.01f)
                throw Failure("a frozen monster walked on");
        }
    } else if (effect == "poison") {
        const std::vector<Ref<MonsterController>> poisoned = Under<MonsterController>(Kind::Poison);
        if (poisoned.empty()) throw none;
        if (!LoseHealth(game, poisoned, 1.1)) throw Failure("no poisoned monster lost hit points");
    } else if (effect == "heal") {
        if (Under<SoldierController>(Kind::RecoverHp).empty() && Under<PlayerController>(Kind::HealOverTime).empty())
            throw none;
    } else if (effect == "wrath" || effect == "speed" || effect == "mist") {
        const Kind kind = effect == "wrath" ? Kind::Wrath : effect == "speed" ? Kind::SpeedUp : Kind::Mist;
        const auto acted = [&effect](const Boosted& during, const Boosted& after) {
            if (effect == "wrath") return during.atkMax == 2 * after.atkMax;
            if (effect == "speed") return during.interval < after.interval && during.pace > after.pace;
            return during.armour > after.armour;
        };
        if (EndAndCompare<SoldierController>(kind, effect, acted) +
                EndAndCompare<PlayerController>(kind, effect, acted) ==
            0)
            throw none;
    } else {
        throw Failure("affects takes freeze, poison, heal, wrath, speed or mist");
    }
}

/// `hurts NAME`: a monster at or under the live object NAME (which may still be falling) loses hit points within a
/// second and a bit.
void CheckHurts(LabGame& game, const std::string& name) {
    const Vec3 at = Lookup(name)->Position();
    std::vector<Ref<MonsterController>> near;
    for (const Ref<MonsterController>& monster : FindAll<MonsterController>()) {
        const Vec2 d = Vec2(monster->object().Position()) - Vec2(at);
        if (monster->object().IsActive() && !monster->isDead && std::abs(d.x) < 1.5f && d.y < 0.75f &&
            d.y > -kFallHeight)
            near.push_back(monster);
    }
    if (near.empty()) throw Failure("no monster stands under '" + name + "'");
    if (!LoseHealth(game, near, 1.1)) throw Failure("no monster under '" + name + "' lost hit points");
}

constexpr const char* kHelp = R"(Commands, one a line; # begins a note:
  wait SECONDS            plays on that long
  until SCENE             plays on until that scene is up
  await NAME              plays on until something of that name is live
  play                    the automatic player plays the battle out
  missions STAGE MODE     the battle just loaded plays a mission package of that stage (10 to 61): mode 2 or 3
  tap NAME | tap X Y      taps a live object, or a pixel from the top left; `fight` and `friend` are the ground
                          at the feet of our foremost unit and of our rearmost
  drag X Y X Y            drags from one pixel to another
  type TEXT               types into the focused input
  clock ISO-TIME          sets the device's clock, and the built-in server's: 2027-01-02T08:00:00Z
  see PATH SPRITE         fails unless the object's image shows that sprite
  text PATH TEXT          fails unless the object's text reads that
  account POINTER VALUE   fails unless the saved account holds that value there: /ItemBagPrefs/5/m_quantity 1
  affects EFFECT          fails unless the effect acts on the units under it: freeze, poison, heal, wrath, speed, mist
  hurts NAME              fails unless a monster under that live object loses hit points within a second
  load ACCOUNT.json       takes an account in as its download does, on the map
  arena TEAM vs TEAM [L]  opens an arena fight, both teams at level L (30): arena 90001,61001 vs 90004,62002
  show NAME               switches on a hidden object of the scene: a dialog that has no way in yet
  buttons, state          prints the buttons that take taps, or the frame and its draw calls
  shot FILE.png           writes a screenshot
  restart                 starts the program again on the same data folder
  help                    this list)";

void Play(LabGame& game, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command.starts_with('#')) return;

    if (command == "wait") {
        double seconds = 0;
        if (!(words >> seconds) || seconds < 0) throw Failure("wait takes seconds");
        game.RunSeconds(seconds);
    } else if (command == "until") {
        std::string scene;
        if (!(words >> scene)) throw Failure("until takes a scene's name");
        for (int frame = 0; game.world().SceneName() != scene; ++frame) {
            if (frame > kUntilLimit * 60) throw Failure("the scene '" + scene + "' did not come");
            game.Run(1);
        }
    } else if (command == "await") {
        std::string name;
        if (!(words >> name)) throw Failure("await takes an object's name");
        for (int frame = 0; !FindNamed(name); ++frame) {
            if (frame > kUntilLimit * 60) throw Failure("nothing named '" + name + "' came");
            game.Run(1);
        }
    } else if (command == "play") {
        // The battle is played on by the lab's automatic player, by taps, until it is decided.
        if (game.world().SceneName() != "game" || !GameManager::Instance) throw Failure("play needs a battle");
        AutoPlayer(game, *GameManager::Instance).PlayOut(kUntilLimit);
        if (GameStatic::IsWinOrLose() == -1) throw Failure("the battle was not decided");
    } else if (command == "missions") {
        // Before the battle's first second is out, when its mission dialog would open.
        int stage = 0, mode = 0;
        if (!(words >> stage >> mode) || stage < 10 || stage > 61 || mode < 2 || mode > 3)
            throw Failure("missions takes a stage from 10 to 61 and a mode, 2 or 3");
        if (!GameManager::Instance) throw Failure("missions needs a battle");
        GameManager::Instance->missionStage = stage - 1;
        GameStatic::curStageMode = mode;
    } else if (command == "tap") {
        std::string name;
        words >> std::ws;
        if (std::isdigit(words.peek()) || words.peek() == '-') {
            game.Tap(ReadPoint(words));
        } else if (words >> name) {
            if (name == "fight" || name == "friend") {
                // Just below the unit's feet, on the ground it stands on, not on the unit itself.
                game.Tap(TouchPoint(game, *FieldUnit(name == "fight")) + Vec2{0.f, kBelowFeet});
            } else {
                game.Tap(TouchPoint(game, *Lookup(name)));
            }
        } else {
            throw Failure("tap takes a name or X Y");
        }
    } else if (command == "drag") {
        const Vec2 from = ReadPoint(words);
        game.Drag(from, ReadPoint(words));
    } else if (command == "type") {
        std::string text;
        std::getline(words >> std::ws, text);
        game.world().Use<Input>().QueueText(text);
        game.Run(1);
    } else if (command == "clock") {
        std::string when;
        words >> when;
        const auto time = ParseIsoTime(when);
        if (!time) throw Failure("clock takes an ISO time such as 2027-01-02T08:00:00Z");
        device().clock.Set(time->utc, time->utcOffset);
    } else if (command == "see") {
        // `see PATH SPRITE`: the object is live and its image shows that sprite.
        std::string path, sprite;
        if (!(words >> path >> sprite)) throw Failure("see takes an object's path and a sprite");
        const Ref<Object> object = Lookup(path);
        const Ref<Image> image = object->Get<Image>();
        const std::string shown = !image ? "no image" : image->sprite ? image->sprite->path : "no sprite";
        if (shown != sprite) throw Failure("'" + path + "' shows " + shown + ", not " + sprite);
    } else if (command == "text") {
        // `text PATH TEXT`: the object is live and its text reads TEXT, to the end of the line; spaces at the end of
        // either do not count.
        std::string path, expected;
        if (!(words >> path)) throw Failure("text takes an object's path and a text");
        std::getline(words >> std::ws, expected);
        const Ref<Text> label = Lookup(path)->Get<Text>();
        if (!label) throw Failure("'" + path + "' has no text");
        const auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
        if (trimmed(label->text) != trimmed(expected))
            throw Failure("'" + path + "' reads '" + label->text + "', not '" + expected + "'");
    } else if (command == "account") {
        // `account POINTER VALUE`: what the account, as it would be saved now, holds at that JSON pointer.
        std::string pointer, expected;
        if (!(words >> pointer >> expected)) throw Failure("account takes a JSON pointer and a value");
        const Json account = Json::parse(WriteJson(GameStatic::ToUserSaveData()));
        const Json::json_pointer at(pointer);
        if (!account.contains(at)) throw Failure("the account holds nothing at " + pointer);
        if (account.at(at).dump() != expected) {
            throw Failure("the account holds " + account.at(at).dump() + " at " + pointer + ", not " + expected);
        }
    } else if (command == "affects") {
        std::string effect;
        if (!(words >> effect)) throw Failure("affects takes an effect's name");
        CheckEffect(game, effect);
    } else if (command == "hurts") {
        std::string name;
        if (!(words >> name)) throw Failure("hurts takes an object's name");
        CheckHurts(game, name);
    } else if (command == "help") {
        std::cout << kHelp << '\n';
    } else if (command == "load") {
        // `load ACCOUNT.json`: the account as the game server keeps it, taken in as its download is, on the map.
        std::string file;
        if (!(words >> file)) throw Failure("load takes an account's file");
        std::ifstream in(file);
        if (!in) throw Failure("could not read " + file);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string unreadable;
        const std::optional<UserSaveData> account = TryReadJson<UserSaveData>(text, &unreadable);
        if (!account) throw Failure(file + " is not a whole account: " + unreadable);
        ApplyAccount(*account);
        game.world().LoadScene(kHubScene);
        game.Run(1);
    } else if (command == "arena") {
        OpenArena(game, words);
    } else if (command == "show") {
        std::string name;
        if (!(words >> name)) throw Failure("show takes an object's name");
        ShowHidden(game, name);
    } else if (command == "buttons") {
        std::cout << Buttons(game).dump() << '\n';
    } else if (command == "state") {
        // The draw calls of this frame as the screen would get it: what the batching makes of the scene.
        const std::size_t drawCalls = game.world().Use<Drawing>().Collect(game.ScreenSize()).commands.size();
        std::cout << Json{{"scene", game.world().SceneName()},
                          {"frame", Time::Frame()},
                          {"time", Time::Now()},
                          {"draw_calls", drawCalls}}
                         .dump()
                  << '\n';
    } else if (command == "shot") {
        std::string file;
        if (!(words >> file)) throw Failure("shot takes a file name");
        if (!game.Shot(file)) throw Failure("could not save " + file);
    } else {
        throw Failure("unknown command '" + command + "'");
    }
}

}  // namespace

Json Drive(const Options& options) {
    // A restart plays a new start of the program on the same data folder, so a run without one keeps its own.
    std::optional<ScratchFolder> scratch;
    Options kept = options;
    if (kept.dataDir.empty()) kept.dataDir = scratch.emplace().path.string();
    auto game = std::make_unique<LabGame>(kept);
    int errors = 0;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        try {
            if (line == "restart") {
                game.reset();
                GameStatic::Reset();
                game = std::make_unique<LabGame>(kept);
            } else {
                Play(*game, line);
            }
        } catch (const std::exception& error) {
            std::cerr << "line " << number << ": " << error.what() << '\n';
            ++errors;
            break;
        }
    }
    return {{"scene", game ? game->world().SceneName() : ""},
            {"errors", errors},
            {"account", Json::parse(WriteJson(GameStatic::ToUserSaveData()))}};
}

}  // namespace tv::lab
