# The programs read their data from share/tarkvale beside them: content/ as written, baked/ as made from it.

set(share ${PROJECT_BINARY_DIR}/share)
if(TARKVALE_SHARE_FROM)
    file(CREATE_LINK ${TARKVALE_SHARE_FROM} ${share} SYMBOLIC)
    return()
endif()

set(content ${PROJECT_SOURCE_DIR}/content)
set(baked ${share}/tarkvale/baked)
file(MAKE_DIRECTORY ${baked})
file(CREATE_LINK ${content} ${share}/tarkvale/content SYMBOLIC)

# Every picture goes onto the same pages, so any SVG, a base among them, bakes them all again.
file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${content}/art/*.svg)
add_custom_command(OUTPUT ${baked}/sprites.json
                   COMMAND tarkvale-bake pictures ${content}/art ${baked}
                   DEPENDS tarkvale-bake ${pictures}
                   COMMENT "Baking the pictures" VERBATIM)
set(baked_files ${baked}/sprites.json)

# One command a sound or tune, so that an edit bakes only that one.
function(bake_each folder pattern ending)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${content}/${folder} ${content}/${folder}/${pattern})
    foreach(source ${sources})
        string(REGEX REPLACE "\\.[^./]+$" ${ending} made ${folder}/${source})
        add_custom_command(OUTPUT ${baked}/${made}
                           COMMAND tarkvale-bake ${ARGN} ${content}/${folder}/${source} ${baked}/${made}
                           DEPENDS tarkvale-bake ${content}/${folder}/${source}
                           COMMENT "Baking ${made}" VERBATIM)
        list(APPEND baked_files ${baked}/${made})
    endforeach()
    set(baked_files ${baked_files} PARENT_SCOPE)
endfunction()

bake_each(sounds *.yaml .wav sound)
bake_each(music *.abc .ogg music ${TARKVALE_SOUNDFONT})
# The game server's own pictures, one PNG each: the default avatar, the bots' portraits and the plain flag.
file(GLOB_RECURSE server_pictures CONFIGURE_DEPENDS RELATIVE ${content}/server ${content}/server/*.svg)
foreach(picture ${server_pictures})
    string(REGEX REPLACE "\\.svg$" ".png" made server/${picture})
    set(width 256)
    if(picture STREQUAL "plain-flag.svg")
        set(width 320)
    endif()
    add_custom_command(OUTPUT ${baked}/${made}
                       COMMAND tarkvale-bake picture ${content}/server/${picture} ${baked}/${made} ${width}
                       DEPENDS tarkvale-bake ${content}/server/${picture}
                       COMMENT "Baking ${made}" VERBATIM)
    list(APPEND baked_files ${baked}/${made})
endforeach()
# The country flags come from their package, with its licence beside them.
set(flag_package /usr/share/iso-flags-png-320x240)
if(EXISTS ${flag_package})
    file(GLOB flag_files ${flag_package}/*.png)
    add_custom_command(OUTPUT ${baked}/server/flags/LICENSE
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${baked}/server/flags
                       COMMAND ${CMAKE_COMMAND} -E copy ${flag_files} ${baked}/server/flags
                       COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/iso-flags-png-320x240/copyright
                               ${baked}/server/flags/LICENSE
                       COMMENT "Taking the country flags" VERBATIM)
    list(APPEND baked_files ${baked}/server/flags/LICENSE)
endif()
add_custom_target(content ALL DEPENDS ${baked_files})

# The programs that play the game need its baked content, also when they are built alone.
foreach(program tarkvale tarkvale-lab tarkvale-server)
    if(TARGET ${program})
        add_dependencies(${program} content)
    endif()
endforeach()
