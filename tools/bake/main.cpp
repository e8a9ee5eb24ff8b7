// Bakes content for the game at build time:
//   tarkvale-bake pictures ART_FOLDER OUT_FOLDER     every SVG to atlas pages and sprites.json
//   tarkvale-bake picture IN.svg OUT.png WIDTH        one SVG to one PNG, for the game server
//   tarkvale-bake sound RECIPE.yaml OUT.wav          a sox recipe to a sound
//   tarkvale-bake music SOUNDFONT SCORE.abc OUT.ogg  an ABC score to a looping tune

#include <cstdio>
#include <string>
#include <string_view>

#include "bake/audio.hpp"
#include "bake/error.hpp"
#include "bake/picture.hpp"
#include "bake/pictures.hpp"

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    try {
        if (command == "pictures" && argc == 4) {
            tv::bake::BakePictures(argv[2], argv[3]);
        } else if (command == "picture" && argc == 5) {
            tv::bake::BakePicture(argv[2], argv[3], std::stoi(argv[4]));
        } else if (command == "sound" && argc == 4) {
            tv::bake::BakeSound(argv[2], argv[3]);
        } else if (command == "music" && argc == 5) {
            tv::bake::BakeMusic(argv[3], argv[4], argv[2]);
        } else {
            std::fputs(
                "usage: tarkvale-bake pictures ART_FOLDER OUT_FOLDER\n"
                "       tarkvale-bake picture IN.svg OUT.png WIDTH\n"
                "       tarkvale-bake sound RECIPE.yaml OUT.wav\n"
                "       tarkvale-bake music SOUNDFONT SCORE.abc OUT.ogg\n",
                stderr);
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
