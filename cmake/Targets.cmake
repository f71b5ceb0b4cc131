# Targets beyond the headless engine and the game, included by the top CMakeLists.txt.

include(${CMAKE_CURRENT_LIST_DIR}/FontAtlas.cmake)

# --- renderer: OpenGL ES 3.0 / WebGL2 ------------------------------------------------------
# The GL-free core of the renderer (batching, UI and effect geometry, text layout, the font
# atlas, sky and fog) lives in engine/render/*.cpp and so in weave_engine, where the unit
# tests reach it; only the code that calls GL is here.
file(GLOB WEAVE_RENDER_GL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/render/gl/*.cpp)
if(WEAVE_RENDER_GL_SOURCES)
  add_library(weave_render_gl STATIC ${WEAVE_RENDER_GL_SOURCES})
  target_link_libraries(weave_render_gl PUBLIC weave_engine)
  if(NOT EMSCRIPTEN)
    find_library(WEAVE_GLESV2_LIBRARY GLESv2)
    if(WEAVE_GLESV2_LIBRARY)
      target_link_libraries(weave_render_gl PUBLIC ${WEAVE_GLESV2_LIBRARY})
    else()
      target_link_libraries(weave_render_gl PUBLIC GLESv2)
    endif()
  endif()
  weave_warnings(weave_render_gl)
endif()
# --- end renderer --------------------------------------------------------------------------

# --- desktop: the window backend and OpenAL sound (engine/backends/desktop, engine/audio/OpenAL*) ---
# Built only when GLFW, OpenAL, OpenGL ES and the renderer are all there; without it
# `weave play` says that this build has no window (app/PlayFallback.cpp).
if(WEAVE_DESKTOP AND NOT EMSCRIPTEN)
  find_package(glfw3 3.3 QUIET)
  find_package(OpenAL QUIET)
  find_library(WEAVE_DESKTOP_GLES_LIBRARY GLESv2)
  if(NOT TARGET glfw)
    message(STATUS "weave_desktop: GLFW 3.3 not found (libglfw3-dev): no window backend")
  elseif(NOT OPENAL_FOUND)
    message(STATUS "weave_desktop: OpenAL not found (libopenal-dev): no window backend")
  elseif(NOT WEAVE_DESKTOP_GLES_LIBRARY)
    message(STATUS "weave_desktop: OpenGL ES not found (libgles-dev): no window backend")
  elseif(NOT TARGET weave_render_gl)
    message(STATUS "weave_desktop: no weave_render_gl target above this block: no window backend")
  else()
    file(GLOB WEAVE_DESKTOP_SOURCES CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/engine/backends/desktop/*.cpp ${PROJECT_SOURCE_DIR}/engine/audio/OpenAL*.cpp)
    add_library(weave_desktop STATIC ${WEAVE_DESKTOP_SOURCES})
    target_link_libraries(weave_desktop PUBLIC weave_engine weave_render_gl glfw OpenAL::OpenAL
                          ${WEAVE_DESKTOP_GLES_LIBRARY})
    weave_warnings(weave_desktop)
  endif()
endif()
# --- end desktop ---------------------------------------------------------------------------------

# --- web: the WebAssembly build (engine/backends/web, app/web, web/) ---------------------------
# Kept last: it links the renderer's target. The page, the wasm program and what they are
# baked from are set up in web/WebBuild.cmake.
if(EMSCRIPTEN)
  include(${PROJECT_SOURCE_DIR}/web/WebBuild.cmake)
endif()
# --- end web -----------------------------------------------------------------------------------
