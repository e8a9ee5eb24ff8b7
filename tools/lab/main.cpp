// The developers' lab: runs the real game faster than real time and reports in one JSON line.

#include <cstdio>
#include <functional>
#include <iostream>

#include <CLI/CLI.hpp>

#include "lab.hpp"
#include "platform/core/log.hpp"

namespace {

// Both numbers must be read and be above zero: "1136x640" gives width 1136 and height 640, while
// "1136" reads one number and fails. The numbers go straight into the options, so a failed call
// can leave the width already changed and the caller must not go on with them.
bool ParseSize(const std::string& text, tv::lab::Options& options) {
    return std::sscanf(text.c_str(), "%dx%d", &options.width, &options.height) == 2 && options.width > 0 &&
           options.height > 0;
}

}  // namespace

// Parsing fills the local variables, and each subcommand's callback only stores a closure in
// `command`, which runs after the size is read. The closures hold those locals by reference, so
// the variables must stay in this scope until the command has returned. The exit code is 0 for a
// clean run, 1 for a failed one, 2 for a bad size, or what CLI11 gives for a parse that stopped.
int main(int argc, char** argv) {
    using namespace tv::lab;
    CLI::App app{"Tarkvale's lab: plays the real game without a person"};
    // Exactly one subcommand is demanded, so `command` is set whenever parsing succeeds; calling
    // it empty would throw.
    app.require_subcommand(1);
    Options options;
    std::string size = "1136x640";
    app.add_option("--seed", options.seed, "Seed of the world's random sequence");
    app.add_option("--data-dir", options.dataDir, "Folder of the saved game");
    app.add_option("--size", size, "Screen size in pixels, as WxH");
    app.add_option("--lang", options.language, "Language of the texts: en or vi")->check(CLI::IsMember({"en", "vi"}));
    app.add_option("--server", options.server, "Game server address; the embedded server without it");

    // The command runs once every option is read, the size included.
    std::function<Json()> command;
    app.add_subcommand("check", "Load and cross-check all content")->callback([&] {
        command = [&] { return Check(options); };
    });
    app.add_subcommand("drive", "Play commands from standard input")->callback([&] {
        command = [&] { return Drive(options); };
    });
    std::string sheetFile;
    // `callback` hands back the subcommand, so FILE belongs to `sheet` alone, and `required` then
    // applies to FILE.
    app.add_subcommand("sheet", "Draw every unit in its poses into a PNG file")
        ->callback([&] { command = [&] { return Sheet(options, sheetFile); }; })
        ->add_option("FILE", sheetFile, "The picture to write")
        ->required();
    CLI::App* bench = app.add_subcommand("bench", "Time frames with many units, or the loading of every scene");
    bench->require_subcommand(1);
    // Shared by `crowd` and `battle`, of which one run takes only one. Both require N, so this
    // starting value is always overwritten before use.
    int units = 1000;
    bench->add_subcommand("crowd", "Walking six-part puppets")
        ->callback([&] { command = [&] { return BenchCrowd(units); }; })
        ->add_option("N", units, "How many")
        ->required()
        ->check(CLI::Range(1, 100000));
    bench->add_subcommand("battle", "Soldiers and monsters fighting on the first stage")
        ->callback([&] { command = [&] { return BenchBattle(options, units); }; })
        ->add_option("N", units, "How many")
        ->required()
        ->check(CLI::Range(2, 5000));
    bench->add_subcommand("scenes", "Each scene and every stage's battle, loaded and drawn once")->callback([&] {
        command = [&] { return BenchScenes(options); };
    });

    BattleOptions battle;
    CLI::App* battleCommand = app.add_subcommand("battle", "One battle at the levels a player has there");
    // The options added below still reach this closure, because it holds `battle` by reference and
    // reads it only when the command runs.
    battleCommand->callback([&] { command = [&] { return Battle(options, battle); }; });
    battleCommand->add_option("--stage", battle.stage, "Stage, from 1")->required()->check(CLI::Range(1, 60));
    battleCommand->add_option("--mode", battle.mode, "Play mode: 1 plain, 2 and 3 the missions")
        ->required()
        ->check(CLI::Range(1, 3));
    battleCommand->add_option("--hero", battle.hero, "Hero id")->check(CLI::Range(90001, 90007));
    battleCommand->add_option("--missions", battle.missions, "Play the mission packages of this stage, from 10")
        ->check(CLI::Range(10, 61));
    battleCommand->add_option("--condition", battle.condition,
                              "Play one condition of your own instead: KIND NUMBERS [/ LIST], such as \"4 30 90\"");
    battleCommand->add_flag("--idle", battle.idle, "Tap nothing but the mission dialog's start");
    battleCommand->add_flag("--drawn", battle.drawn, "Draw every frame through the display");
    bool pvp = false;
    app.add_subcommand("roster", "Every unit fights in turn")
        ->callback([&] { command = [&] { return Roster(options, pvp); }; })
        ->add_flag("--pvp", pvp, "Each hero, legend soldier and summon also fights on either arena team");

    CampaignOptions campaign;
    CLI::App* campaignCommand =
        app.add_subcommand("campaign", "A new player plays on, tapping what the guide shows, a stage a day");
    campaignCommand->callback([&] { command = [&] { return Campaign(options, campaign); }; });
    campaignCommand->add_option("--until-stage", campaign.untilStage, "Plays until this stage is won, from 1")
        ->check(CLI::Range(1, 60));
    // The comma splits one argument into several steps, so "3,7" means steps 3 and 7, each checked
    // against the range.
    campaignCommand
        ->add_option("--restart-after", campaign.restartAfter,
                     "Closes and starts the game again once this step of the guide is done")
        ->delimiter(',')
        ->check(CLI::Range(0, 34));
    campaignCommand->add_flag("--restart-every-step", campaign.restartEveryStep,
                              "Closes and starts the game again after every step of the guide");

    MonkeyOptions monkey;
    CLI::App* monkeyCommand = app.add_subcommand("monkey", "Random taps, drags and restarts over the real game");
    // Zero means that `--minutes` was not given; its range begins above zero, so a given value
    // can't be mistaken for that.
    double monkeyMinutes = 0;
    monkeyCommand->callback([&] {
        // Minutes end up in the same field as hours, so the command knows one unit: 90 minutes
        // become 1.5 hours. The two ranges match, 0.06 minutes being 0.001 hours.
        if (monkeyMinutes > 0) monkey.hours = monkeyMinutes / 60.0;
        command = [&] { return Monkey(options, monkey); };
    });
    CLI::Option* hours =
        monkeyCommand->add_option("--hours", monkey.hours, "Hours of game time")->check(CLI::Range(0.001, 1000.0));
    monkeyCommand->add_option("--minutes", monkeyMinutes, "Minutes of game time, in place of hours")
        ->check(CLI::Range(0.06, 60000.0))
        ->excludes(hours);
    monkeyCommand->add_option("--account", monkey.account, "An account as uploaded, to start from")
        ->check(CLI::ExistingFile);

    // A request for help also arrives as a ParseError; `exit` prints the fitting text and returns
    // the code, which is 0 for help.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    // This has to stand between the parse, which fills `size`, and the command, which reads the
    // width and height from `options`.
    if (!ParseSize(size, options)) {
        std::cerr << "--size takes WIDTHxHEIGHT, such as 1136x640\n";
        return 2;
    }
    Json result;
    // A command that throws a runtime error prints its message on the error stream and no JSON
    // line, so a reader of standard output must check the exit code first.
    try {
        result = command();
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }

    // Taken only after the command has returned, so that faults logged during its whole run are
    // counted.
    const auto faults = tv::Log::TakeFaults();
    result["faults"] = faults.size();
    std::cout << result.dump() << std::endl;
    // Commands that report no "errors" count as having none. A monkey run stuck twice has "errors"
    // 2 and exits with 1 even without faults, while the roster's "harmless" and "stuck" lists
    // alone don't change the exit code.
    const bool failed = !faults.empty() || result.value("errors", 0) > 0;
    return failed ? 1 : 0;
}
