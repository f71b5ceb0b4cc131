# The WebAssembly build: the same engine, game and renderer, a web backend, and the page.
# Included from cmake/Targets.cmake only under Emscripten. What comes out, in build-web/site:
#
#   index.html, manifest.webmanifest    the page shell and the web app manifest (from web/)
#   weave.js, weave.wasm                the game (app/web over engine/backends/web)
#   icons/*.png                         drawn at build time by tools/make-icons.mjs
#   sw.js                               the service worker, stamped with the build's version
#
# The font is baked into the wasm as into the desktop build (cmake/FontAtlas.cmake).

set(WEAVE_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# Emscripten's sysroot warns about the coroutine TS header that its clang 14 still needs
# (engine/core/Coroutine.h picks it on purpose).
target_compile_options(weave_engine PUBLIC -Wno-deprecated-experimental-coroutine)

# --- header-only libraries from the host --------------------------------------------------------
# Emscripten looks for packages only in its own sysroot, and the host's /usr/include must never
# reach emcc whole (glibc's headers would shadow musl's). Give the engine just the two folders.
if(NOT nlohmann_json_FOUND)
  find_file(WEAVE_NLOHMANN_JSON nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT WEAVE_NLOHMANN_JSON)
    message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
  endif()
  set(WEAVE_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
  file(MAKE_DIRECTORY ${WEAVE_WEB_HOST_INCLUDE})
  get_filename_component(nlohmann_dir ${WEAVE_NLOHMANN_JSON} DIRECTORY)
  file(CREATE_LINK ${nlohmann_dir} ${WEAVE_WEB_HOST_INCLUDE}/nlohmann SYMBOLIC)
  target_include_directories(weave_engine SYSTEM PUBLIC ${WEAVE_WEB_HOST_INCLUDE})
endif()
find_path(WEAVE_WEB_STB stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT WEAVE_WEB_STB)
  message(FATAL_ERROR "stb headers not found (Debian package libstb-dev)")
endif()
if(NOT WEAVE_STB_INCLUDE)
  target_include_directories(weave_engine SYSTEM PUBLIC ${WEAVE_WEB_STB})
endif()

if(NOT TARGET weave_game OR NOT TARGET weave_render_gl)
  message(STATUS "weave_web: the game or the renderer (weave_render_gl) is missing: no web build")
  return()
endif()

find_program(WEAVE_NODE NAMES node nodejs)
if(NOT WEAVE_NODE)
  message(FATAL_ERROR "the web build needs Node.js and a host C++ compiler (tools/bootstrap build web)")
endif()

# --- the web backend ----------------------------------------------------------------------------
# OpenAL's device is the desktop's own: Emscripten implements OpenAL over Web Audio.
file(GLOB WEAVE_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/backends/web/*.cpp ${PROJECT_SOURCE_DIR}/engine/audio/OpenAL*.cpp)
add_library(weave_backend_web STATIC ${WEAVE_WEB_BACKEND_SOURCES})
target_link_libraries(weave_backend_web PUBLIC weave_engine weave_render_gl)
weave_warnings(weave_backend_web)

# --- the game for the page ----------------------------------------------------------------------
set(WEAVE_WEB_BRIDGE ${PROJECT_SOURCE_DIR}/engine/backends/web/WebBridge.js)
file(GLOB WEAVE_WEB_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
add_executable(weave_web ${WEAVE_WEB_APP_SOURCES})
target_link_libraries(weave_web PRIVATE weave_game weave_backend_web)
weave_warnings(weave_web)
# The Closure Compiler minifies the JavaScript (npm's google-closure-compiler, the release this
# Emscripten was made with; Debian's emcc has none of its own and finds it through
# EM_CLOSURE_COMPILER).
set(WEAVE_CLOSURE_COMPILER ${PROJECT_SOURCE_DIR}/node_modules/.bin/google-closure-compiler)
if(NOT EXISTS ${WEAVE_CLOSURE_COMPILER})
  message(FATAL_ERROR "the web build needs npm's google-closure-compiler: run npm ci (tools/bootstrap web)")
endif()
set_target_properties(weave_web PROPERTIES
  OUTPUT_NAME weave
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${WEAVE_SITE_DIR}
  LINK_DEPENDS ${WEAVE_WEB_BRIDGE}
  # Debian's emcc finds acorn (for its JavaScript passes) only through NODE_PATH.
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs;EM_CLOSURE_COMPILER=${WEAVE_CLOSURE_COMPILER}")
target_link_options(weave_web PRIVATE
  -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -lopenal
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sMALLOC=emmalloc
  -sTEXTDECODER=2
  --closure 1
  # What the page hands the runtime (WebBridge.js reads Module.onFirstFrame and onFatal itself).
  -sINCOMING_MODULE_JS_API=[canvas,print,printErr,locateFile,onAbort]
  "--js-library=${WEAVE_WEB_BRIDGE}")

# --- the page -----------------------------------------------------------------------------------
set(WEAVE_PAGE_FILES index.html manifest.webmanifest)
set(WEAVE_PAGE_OUTPUTS)
foreach(page_file IN LISTS WEAVE_PAGE_FILES)
  add_custom_command(
    OUTPUT ${WEAVE_SITE_DIR}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${page_file} ${WEAVE_SITE_DIR}/${page_file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${page_file}
    VERBATIM)
  list(APPEND WEAVE_PAGE_OUTPUTS ${WEAVE_SITE_DIR}/${page_file})
endforeach()

set(WEAVE_ICONS icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
list(TRANSFORM WEAVE_ICONS PREPEND ${WEAVE_SITE_DIR}/icons/ OUTPUT_VARIABLE WEAVE_ICON_OUTPUTS)
add_custom_command(
  OUTPUT ${WEAVE_ICON_OUTPUTS}
  COMMAND ${WEAVE_NODE} ${PROJECT_SOURCE_DIR}/tools/make-icons.mjs ${WEAVE_SITE_DIR}/icons
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-icons.mjs
  COMMENT "Drawing the web app's icons"
  VERBATIM)

# The worker's cache name is a hash of everything it caches, so any change is a new version.
add_custom_command(
  OUTPUT ${WEAVE_SITE_DIR}/sw.js
  COMMAND ${WEAVE_NODE} ${PROJECT_SOURCE_DIR}/tools/stamp-service-worker.mjs
          ${PROJECT_SOURCE_DIR}/web/sw.js ${WEAVE_SITE_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/sw.js ${PROJECT_SOURCE_DIR}/tools/stamp-service-worker.mjs
          weave_web ${WEAVE_PAGE_OUTPUTS} ${WEAVE_ICON_OUTPUTS}
  COMMENT "Stamping the service worker with the build's version"
  VERBATIM)

add_custom_target(weave_site ALL DEPENDS ${WEAVE_SITE_DIR}/sw.js)

# The `weave` program (sim, bench) has no use in a browser: keep it out of this build's "all",
# which is then the page alone. (app/ is added after this file runs, hence the deferral.)
cmake_language(DEFER CALL weave_web_exclude_cli)
function(weave_web_exclude_cli)
  if(TARGET weave)
    set_target_properties(weave PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()
