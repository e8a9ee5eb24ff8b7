# Fails the build when a file includes what its layer may not know. Run with -DROOT=<src folder>.

set(game utils state battle units attacks hub progression pvp services)
list(JOIN game "|" any_game)

# An optional fourth argument is a pattern of includes that are allowed all the same.
function(forbid folders pattern reason)
    list(TRANSFORM folders REPLACE ".+" "${ROOT}/\\0/*.?pp")
    file(GLOB_RECURSE files ${folders})
    foreach(file ${files})
        file(STRINGS ${file} lines REGEX "^#include [<\"](\\.\\./)*(${pattern})")
        if(ARGN)
            list(FILTER lines EXCLUDE REGEX ${ARGN})
        endif()
        if(lines)
            message(SEND_ERROR "${file}: ${lines}: ${reason}")
        endif()
    endforeach()
endfunction()

forbid(platform "(${any_game}|server|app)/" "the platform knows nothing of the game")
forbid("${game}" "SDL|AL/|curl/|sqlite3|SQLiteCpp/|box2d/" "the game reaches this library through the platform")
forbid("${game}" "(server|app)/" "the game reaches the server through a transport")
forbid(server "(${any_game}|app)/" "the server shares only plain records with the game" "state/records/")
