// `drive`: commands from standard input, one a line, played on the real game as a person would.

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "auto_player.hpp"
#include "battle/game_manager.hpp"
#include "lab.hpp"
#include "lab_game.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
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

namespace tv::lab {
namespace {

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

constexpr const char* kHelp = R"(Commands, one a line; # begins a note:
  wait SECONDS            plays on that long
  until SCENE             plays on until that scene is up
  await NAME              plays on until something of that name is live
  play                    the automatic player plays the battle out
  tap NAME | tap X Y      taps a live object, or a pixel from the top left
  drag X Y X Y            drags from one pixel to another
  type TEXT               types into the focused input
  clock ISO-TIME          sets the device's clock, and the built-in server's: 2027-01-02T08:00:00Z
  see PATH SPRITE         fails unless the object's image shows that sprite
  text PATH TEXT          fails unless the object's text reads that
  account POINTER VALUE   fails unless the saved account holds that value there: /ItemBagPrefs/5/m_quantity 1
  load ACCOUNT.json       takes an account in as its download does, on the map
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
    } else if (command == "tap") {
        std::string name;
        words >> std::ws;
        if (std::isdigit(words.peek()) || words.peek() == '-') {
            game.Tap(ReadPoint(words));
        } else if (words >> name) {
            game.Tap(TouchPoint(game, *Lookup(name)));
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
