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
add_custom_target(content ALL DEPENDS ${baked_files})

# The programs that play the game need its baked content, also when they are built alone.
foreach(program tarkvale tarkvale-lab)
    if(TARGET ${program})
        add_dependencies(${program} content)
    endif()
endforeach()
