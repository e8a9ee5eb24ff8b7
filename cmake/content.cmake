# The programs read their data from share/tarkvale beside them: content/ as written, baked/ as made from it.

set(share ${PROJECT_BINARY_DIR}/share)
if(TARKVALE_SHARE_FROM)
    file(CREATE_LINK ${TARKVALE_SHARE_FROM} ${share} SYMBOLIC)
    return()
endif()

file(MAKE_DIRECTORY ${share}/tarkvale/baked)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${share}/tarkvale/content SYMBOLIC)
