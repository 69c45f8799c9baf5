# The libraries of the browser build. The header-only ones are Debian's own headers, each reached
# through a folder of its own in the build tree (never all of /usr/include, whose C library is the
# host's); pugixml is compiled from Debian's source package, unpacked by scripts/setup-deps.sh.

set(ms_web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ms_web_host_headers})
foreach(entry IN ITEMS fmt nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/setup-deps.sh web")
  endif()
  if(NOT EXISTS ${ms_web_host_headers}/${entry})
    file(CREATE_LINK /usr/include/${entry} ${ms_web_host_headers}/${entry} SYMBOLIC)
  endif()
endforeach()

add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${ms_web_host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${ms_web_host_headers})
add_library(ms_stb INTERFACE)
target_include_directories(ms_stb SYSTEM INTERFACE ${ms_web_host_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${ms_web_host_headers})

set(MISSIONSHOOTER_PUGIXML_SOURCE "${CMAKE_SOURCE_DIR}/build/web-sources/pugixml" CACHE PATH
    "Folder of Debian's pugixml source package (scripts/setup-deps.sh web unpacks it)")
if(NOT EXISTS ${MISSIONSHOOTER_PUGIXML_SOURCE}/src/pugixml.cpp)
  message(FATAL_ERROR "${MISSIONSHOOTER_PUGIXML_SOURCE}/src/pugixml.cpp is missing: run scripts/setup-deps.sh web")
endif()
add_library(ms_pugixml STATIC ${MISSIONSHOOTER_PUGIXML_SOURCE}/src/pugixml.cpp)
target_include_directories(ms_pugixml SYSTEM PUBLIC ${MISSIONSHOOTER_PUGIXML_SOURCE}/src)
target_compile_options(ms_pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS ms_pugixml)

# Threads are not used in the browser; the target stays so the layers' lists read the same.
add_library(Threads::Threads INTERFACE IMPORTED)

# The coroutine names in std, before the toolchain's own headers.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# fmt as headers alone, in every file, so no file expects its compiled library.
add_compile_definitions(FMT_HEADER_ONLY)
# Exceptions as WebAssembly's own instructions: a call that may throw costs nothing until one is
# thrown, where the JavaScript way wraps every such call in a trip out of the wasm and back.
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions)
add_link_options(-fwasm-exceptions)
