# `cmake --install` gives a game that runs from anywhere: the programs in bin/, and beside them in share/tarkvale the
# content, the baked pictures and sounds and the fonts, with the desktop entry, the icon and the licences of what the
# game carries that is not its own.

# The fonts that the texts are drawn with, and the licences of the fonts and of the instruments that the music was
# baked with; the flags' licence, which the bake puts beside them, joins them.
set(fonts lato/Lato-Regular.ttf lato/Lato-Bold.ttf vollkorn/Vollkorn-Black.ttf droid/DroidSansFallbackFull.ttf)
foreach(font ${fonts})
    file(COPY /usr/share/fonts/truetype/${font} DESTINATION ${share}/tarkvale/fonts)
endforeach()
file(MAKE_DIRECTORY ${share}/tarkvale/licences)
foreach(package fonts-lato fonts-vollkorn fonts-droid-fallback fluidr3mono-gm-soundfont)
    file(COPY_FILE /usr/share/doc/${package}/copyright ${share}/tarkvale/licences/${package}.txt ONLY_IF_DIFFERENT)
endforeach()

set(programs tarkvale tarkvale-server)
if(TARGET tarkvale-bots)
    list(APPEND programs tarkvale-bots)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/tarkvale/content PATTERN install EXCLUDE)
install(DIRECTORY ${share}/tarkvale/baked ${share}/tarkvale/fonts ${share}/tarkvale/licences DESTINATION share/tarkvale)
install(FILES ${PROJECT_SOURCE_DIR}/content/install/tarkvale.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/content/install/tarkvale.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${share}/tarkvale/baked/server/flags/LICENSE DESTINATION share/tarkvale/licences
        RENAME iso-flags-png-320x240.txt OPTIONAL)
