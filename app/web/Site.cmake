# The browser build: doorzone.js + doorzone.wasm + doorzone.data (the fonts, preloaded into the page's file
# system where the desktop finds them) and our own page, installed as the site (component "site").
set(site_data ${CMAKE_CURRENT_BINARY_DIR}/site-data)
file(MAKE_DIRECTORY ${site_data}/fonts)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  configure_file(/usr/share/fonts/truetype/dejavu/${font} ${site_data}/fonts/${font} COPYONLY)
endforeach()

# A self-built SDL2 needs these of emscripten's library at the link, else opening audio fails
# ("autoResumeAudioContext is not defined"). In a file: the names start with '$'.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(doorzone PROPERTIES SUFFIX ".js")
target_link_options(doorzone PRIVATE
  -pthread -fexceptions
  -sPTHREAD_POOL_SIZE=4
  -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1
  -lidbfs.js
  -sENVIRONMENT=web,worker
  -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS']
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library-functions.json
  --preload-file ${site_data}/fonts@/usr/share/fonts/truetype/dejavu)
set_property(TARGET doorzone APPEND PROPERTY LINK_DEPENDS ${site_data}/fonts/DejaVuSans.ttf)

set(out $<TARGET_FILE_DIR:doorzone>)
install(FILES ${out}/doorzone.js ${out}/doorzone.wasm ${out}/doorzone.data ${out}/doorzone.worker.js
        DESTINATION . COMPONENT site)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/web/page/ DESTINATION . COMPONENT site)

# The home-screen icons, drawn from the game's palette.
set(palette_header ${PROJECT_SOURCE_DIR}/content/include/content/screens/UiPalette.h)
add_custom_command(OUTPUT ${site_data}/icon-192.png ${site_data}/icon-512.png
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/make-icons.py ${palette_header} ${site_data}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/make-icons.py ${palette_header})
add_custom_target(site_icons ALL DEPENDS ${site_data}/icon-192.png ${site_data}/icon-512.png)
install(FILES ${site_data}/icon-192.png ${site_data}/icon-512.png DESTINATION . COMPONENT site)
