# The browser build's app layer, renderer and page; the game's folders are the libraries the native
# build makes. scripts/web.sh builds the target `web_site` into build/web/.

# Of src/app only what the page plays with: the session, the pointer and touch input, the ad cards,
# the firefight that ?bench=firefight measures, the autoplay without its commands, the scenario
# runner's object look-up that the autoplay's taps use, and the browser's host; the command-line
# tools, the report, the sound and the pictures' checks stay out, so the page builds no more than
# it runs.
set(ms_web_app_sources AdCards AssetsLocation Firefight GameSession LinkOpener NameSuggestions PlayerActions PointerPress
  SystemClock TouchControls scenario/Objects)
list(TRANSFORM ms_web_app_sources REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/src/app/\\1.cpp")
file(GLOB ms_web_autoplay_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/autoplay/*.cpp)
list(FILTER ms_web_autoplay_sources EXCLUDE REGEX "Command\\.cpp$")
file(GLOB ms_web_host_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
list(FILTER ms_web_host_sources EXCLUDE REGEX "/Web(Main|Probe)\\.cpp$")
ms_layer_root(app ms_app_root)
add_library(ms_app STATIC ${ms_web_app_sources} ${ms_web_autoplay_sources} ${ms_web_host_sources})
target_include_directories(ms_app PUBLIC ${ms_app_root})
target_link_libraries(ms_app PUBLIC nlohmann_json::nlohmann_json
  PRIVATE ms_scenes ms_menus ms_mission ms_ads ms_economy ms_foundation ms_kits ms_platform pugixml::pugixml fmt::fmt)
# The renderer as the desktop compiles it: OpenGL ES 3.0 is what WebGL 2 speaks.
file(GLOB ms_render_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/render/*.cpp)
add_library(ms_render STATIC ${ms_render_sources})
target_link_libraries(ms_render PUBLIC ms_app ms_platform PRIVATE ms_kits ms_stb)
# The typeface the page draws its text in, as the desktop finds it on the system.
set(ms_web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${ms_web_font})
  message(FATAL_ERROR "${ms_web_font} is missing: run scripts/setup-deps.sh web")
endif()

set(ms_web_libraries ${CMAKE_SOURCE_DIR}/src/app/web/library_storage.js ${CMAKE_SOURCE_DIR}/src/app/web/library_page.js)
add_executable(missionshooter src/app/web/WebMain.cpp src/app/web/WebProbe.cpp)
target_link_libraries(missionshooter PRIVATE ms_app ms_render ms_scenes ms_menus ms_mission ms_ads ms_economy
  ms_foundation ms_kits ms_platform)
set_target_properties(missionshooter PROPERTIES SUFFIX .js LINK_DEPENDS "${ms_web_libraries}")
foreach(library IN LISTS ms_web_libraries)
  target_link_options(missionshooter PRIVATE "SHELL:--js-library ${library}")
endforeach()
target_link_options(missionshooter PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--embed-file ${ms_web_font}@/fonts/DejaVuSans.ttf")

# The page's own files beside the game's script and wasm, and the service worker that knows them all.
file(GLOB ms_site_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
set(ms_site_dir ${CMAKE_SOURCE_DIR}/build/web)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE_SOURCE=${CMAKE_SOURCE_DIR}/web/site -DSITE=${ms_site_dir}
          -DGAME=$<TARGET_FILE:missionshooter> -P ${CMAKE_CURRENT_LIST_DIR}/Site.cmake
  DEPENDS missionshooter ${ms_site_files} ${CMAKE_CURRENT_LIST_DIR}/Site.cmake
  COMMENT "The page in ${ms_site_dir}"
  VERBATIM)
