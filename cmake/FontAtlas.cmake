# The font atlas baked into the program, natively and on the web alike: tools/FontBake.cpp
# bakes the glyphs of every string literal under game/ from DejaVu Sans Bold into a C++ source
# that weave_engine compiles, so that no build reads or rasterizes a font at start. Natively
# the tool is a target of this build; under Emscripten it is built by the host's compiler.
# weave_font_bake (native only) is the bake itself, for the tests.

set(WEAVE_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "TrueType font whose glyphs the build bakes into the program")
if(NOT EXISTS ${WEAVE_FONT_FILE})
  message(FATAL_ERROR "${WEAVE_FONT_FILE} not found (Debian package fonts-dejavu-core)")
endif()
find_path(WEAVE_BAKE_STB stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT WEAVE_BAKE_STB)
  message(FATAL_ERROR "stb_truetype.h not found (Debian package libstb-dev)")
endif()

set(WEAVE_FONT_BAKE_SOURCES
  ${PROJECT_SOURCE_DIR}/tools/FontBake.cpp
  ${PROJECT_SOURCE_DIR}/engine/render/FontAtlasBake.cpp
  ${PROJECT_SOURCE_DIR}/engine/render/FontAtlas.cpp)
if(EMSCRIPTEN)
  find_program(WEAVE_HOST_CXX NAMES c++ g++ clang++)
  if(NOT WEAVE_HOST_CXX)
    message(FATAL_ERROR "the web build needs a host C++ compiler for its font bake (tools/bootstrap build)")
  endif()
  set(WEAVE_FONT_BAKE ${CMAKE_BINARY_DIR}/tools/font-bake)
  add_custom_command(
    OUTPUT ${WEAVE_FONT_BAKE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
    COMMAND ${WEAVE_HOST_CXX} -std=c++20 -O2 -I${PROJECT_SOURCE_DIR} -isystem ${WEAVE_BAKE_STB}
            ${WEAVE_FONT_BAKE_SOURCES} -o ${WEAVE_FONT_BAKE}
    DEPENDS ${WEAVE_FONT_BAKE_SOURCES}
            ${PROJECT_SOURCE_DIR}/engine/render/FontAtlas.h ${PROJECT_SOURCE_DIR}/engine/render/DefaultFont.h
    COMMENT "Building the host tool font-bake"
    VERBATIM)
else()
  add_executable(font_bake ${WEAVE_FONT_BAKE_SOURCES})
  target_include_directories(font_bake PRIVATE ${PROJECT_SOURCE_DIR})
  target_include_directories(font_bake SYSTEM PRIVATE ${WEAVE_BAKE_STB})
  set_target_properties(font_bake PROPERTIES OUTPUT_NAME font-bake RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  weave_warnings(font_bake)
  set(WEAVE_FONT_BAKE font_bake)

  add_library(weave_font_bake STATIC ${PROJECT_SOURCE_DIR}/engine/render/FontAtlasBake.cpp)
  target_link_libraries(weave_font_bake PUBLIC weave_engine)
  target_include_directories(weave_font_bake SYSTEM PRIVATE ${WEAVE_BAKE_STB})
  weave_warnings(weave_font_bake)
endif()

# Every text the game draws is written in its code, so its string literals name the glyphs.
file(GLOB_RECURSE WEAVE_TEXT_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h)
set(WEAVE_FONT_ATLAS_SOURCE ${CMAKE_BINARY_DIR}/generated/EmbeddedFontAtlas.cpp)
add_custom_command(
  OUTPUT ${WEAVE_FONT_ATLAS_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${WEAVE_FONT_BAKE} ${WEAVE_FONT_FILE} ${WEAVE_FONT_ATLAS_SOURCE} kEmbeddedFontAtlas
          --list ${CMAKE_BINARY_DIR}/generated/baked-glyphs.txt ${WEAVE_TEXT_SOURCES}
  DEPENDS ${WEAVE_FONT_BAKE} ${WEAVE_FONT_FILE} ${WEAVE_TEXT_SOURCES}
  COMMENT "Baking the game's glyphs from ${WEAVE_FONT_FILE}"
  VERBATIM)
target_sources(weave_engine PRIVATE ${WEAVE_FONT_ATLAS_SOURCE})
set_source_files_properties(${WEAVE_FONT_ATLAS_SOURCE} PROPERTIES COMPILE_OPTIONS "-w")
