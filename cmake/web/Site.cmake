# Lays out the served folder SITE: the page's files from SITE_SOURCE, the game's script and wasm
# (GAME is the script), and the service worker with the list of every file and a cache name that
# changes with any file's content, so a new build replaces the old cache whole.

get_filename_component(game_dir ${GAME} DIRECTORY)
get_filename_component(game_name ${GAME} NAME_WE)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(GLOB page_files ${SITE_SOURCE}/*)
list(FILTER page_files EXCLUDE REGEX "/sw\\.js$")
file(COPY ${page_files} ${game_dir}/${game_name}.js ${game_dir}/${game_name}.wasm DESTINATION ${SITE})

file(GLOB served RELATIVE ${SITE} ${SITE}/*)
list(SORT served)
set(listing "")
set(contents "")
foreach(name IN LISTS served)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND contents "${name} ${digest}\n")
  string(APPEND listing "  \"./${name}\",\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 version)
set(MS_CACHE_NAME "missionshooter-${version}")
set(MS_FILES "  \"./\",\n${listing}")
configure_file(${SITE_SOURCE}/sw.js ${SITE}/sw.js @ONLY)
