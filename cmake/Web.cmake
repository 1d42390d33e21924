# The browser build: the game compiled to WebAssembly with Debian's emscripten (run through
# scripts/web). Its SDL2 ports would be downloaded at first use, so the browser has a platform
# layer of its own (src/platform/web/), a front end that starts the game in the page
# (src/app/web/) and the options popup's save transfer (src/screens/web/); fmt, spdlog,
# nlohmann-json and CLI11 come header-only from the Debian headers, which a small include folder
# exposes without the rest of /usr/include.
# The assets are drawn and packed by the native tools: scripts/web builds them first and passes
# their folder as BRICKSTORM_WEB_ASSETS.

set(BRICKSTORM_WEB_ASSETS "" CACHE PATH "Built assets of a native build (its assets/ folder)")
if(NOT IS_DIRECTORY "${BRICKSTORM_WEB_ASSETS}")
  message(FATAL_ERROR "BRICKSTORM_WEB_ASSETS must name the assets/ folder of a native build")
endif()

set(WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(library fmt spdlog nlohmann CLI box2d)
  if(NOT EXISTS ${WEB_HEADERS}/${library})
    file(CREATE_LINK /usr/include/${library} ${WEB_HEADERS}/${library} SYMBOLIC)
  endif()
endforeach()

# One library of every shared source, compiled once at -O2.
file(GLOB_RECURSE WEB_CORE_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/core/*.cpp src/rules/*.cpp src/battle/*.cpp src/util/*.cpp src/ui/*.cpp)
list(FILTER WEB_CORE_SOURCES EXCLUDE REGEX "src/platform/(sdl|web)/")
# The desktop save store is SQLite; the browser's store replaces it.
list(REMOVE_ITEM WEB_CORE_SOURCES ${PROJECT_SOURCE_DIR}/src/platform/KeyValueStore.cpp)
# The scenes, screens and object templates, and of the command line only what boots the game.
file(GLOB WEB_SCREENS_SOURCES CONFIGURE_DEPENDS src/screens/*.cpp)
set(WEB_APP_SOURCES ${PROJECT_SOURCE_DIR}/src/app/AssetsLocation.cpp
                    ${PROJECT_SOURCE_DIR}/src/app/HeadlessBoot.cpp)
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
file(GLOB WEB_FRONT_SOURCES CONFIGURE_DEPENDS src/screens/web/*.cpp src/app/web/*.cpp)
list(REMOVE_ITEM WEB_FRONT_SOURCES ${PROJECT_SOURCE_DIR}/src/app/web/WebMain.cpp)

add_library(brickstorm_web STATIC ${WEB_CORE_SOURCES} ${WEB_SCREENS_SOURCES} ${WEB_APP_SOURCES}
                                  ${WEB_PLATFORM_SOURCES} ${WEB_FRONT_SOURCES})
target_include_directories(brickstorm_web PUBLIC src)
target_include_directories(brickstorm_web SYSTEM PUBLIC ${WEB_HEADERS})
target_compile_definitions(brickstorm_web PUBLIC BRICKSTORM_VERSION="${PROJECT_VERSION}" FMT_HEADER_ONLY
                                                 SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_compile_options(brickstorm_web PUBLIC -O2 -fexceptions -Wall -Wextra)

set(WEB_OUT ${CMAKE_BINARY_DIR}/site)
add_executable(brickstorm src/app/web/WebMain.cpp)
target_link_libraries(brickstorm PRIVATE brickstorm_web)
set_target_properties(brickstorm PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT} OUTPUT_NAME brickstorm)
# Box2D stays on the desktop (Debian ships it built for the machine only): the browser runs the
# field solver, and the reference backend's Box2D calls are left unresolved, functions as imports
# that abort loudly if anything ever reached them. Nothing selects that backend in the browser.
target_link_options(brickstorm PRIVATE -O2 -fexceptions -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sERROR_ON_UNDEFINED_SYMBOLS=0 -sWARN_ON_UNDEFINED_SYMBOLS=0 -Wl,--unresolved-symbols=ignore-all -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,lengthBytesUTF8,stringToUTF8,UTF8ToString -sEXIT_RUNTIME=0
  -sMODULARIZE=1 -sEXPORT_NAME=BrickstormModule
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/web/WebBridge.js")
set_property(TARGET brickstorm APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/WebBridge.js)

# The page, its manifest, the service worker and the assets, with the list of every file of the
# build that the service worker caches (its version changes with any of them).
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_OUT} -DSOURCE=${PROJECT_SOURCE_DIR}/web
          -DASSETS=${BRICKSTORM_WEB_ASSETS} -DVERSION=${PROJECT_VERSION}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS brickstorm
  COMMENT "Laying out the web site")
