# Tests of the real builds, the window and the browser; included at the end of tests/CMakeLists.txt.

# --- web: the browser test (tests/e2e/web-test, web.test.mjs) ----------------------------------
# Builds the web preset in build-web (incrementally) and plays it in Debian's Chromium through
# playwright-core. Kept first: the blocks below return early on machines without a window
# backend. Skips (77) only where Chromium or Emscripten is not installed.
add_test(NAME WebTest COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/web-test)
set_tests_properties(WebTest PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 PROCESSORS 2 LABELS web)
# The site server on its own: only files inside the site, errors without paths.
find_program(WEAVE_NODE node)
if(WEAVE_NODE)
  add_test(NAME ServeTest COMMAND ${WEAVE_NODE} --test ${PROJECT_SOURCE_DIR}/tests/e2e/serve.test.mjs)
  set_tests_properties(ServeTest PROPERTIES TIMEOUT 60 LABELS web)
endif()
# --- end web -------------------------------------------------------------------------------------

# --- the desktop backend's unit tests -------------------------------------------------------------
# They link GLFW and OpenAL (through weave_desktop), so they get a binary of their own, and the
# suite-wide glob's copy of them is taken out of weave_tests, which must build without those.
get_target_property(_weave_test_sources weave_tests SOURCES)
list(FILTER _weave_test_sources EXCLUDE REGEX "/engine/backends/desktop/")
set_property(TARGET weave_tests PROPERTY SOURCES ${_weave_test_sources})

if(NOT TARGET weave_desktop)
  message(STATUS "desktop tests: no weave_desktop target, so no desktop unit tests and no window test")
  return()
endif()

file(GLOB WEAVE_DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/engine/backends/desktop/*.cpp)
add_executable(weave_desktop_tests ${WEAVE_DESKTOP_TEST_SOURCES}
  ${PROJECT_SOURCE_DIR}/app/InputScript.cpp ${PROJECT_SOURCE_DIR}/app/desktop/PlayOptions.cpp
  ${PROJECT_SOURCE_DIR}/app/desktop/BackKey.cpp)
target_link_libraries(weave_desktop_tests PRIVATE weave_desktop weave_game GTest::gtest GTest::gtest_main)
weave_warnings(weave_desktop_tests)
gtest_discover_tests(weave_desktop_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# --- the window test ------------------------------------------------------------------------------
# The real `weave play` on a private Xvfb display, driven by an input script; its screenshots
# are checked by pixels (tests/e2e/ShotCheck.cpp). Skips (77) where Xvfb is not installed.
if(NOT TARGET weave)
  return()
endif()
add_executable(weave_shot_check ${PROJECT_SOURCE_DIR}/tests/e2e/ShotCheck.cpp)
target_link_libraries(weave_shot_check PRIVATE weave_engine)  # stb_image lives in the engine
weave_warnings(weave_shot_check)

add_test(NAME WindowTest
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/window-test
          $<TARGET_FILE:weave> $<TARGET_FILE:weave_shot_check> ${CMAKE_CURRENT_BINARY_DIR}/window-test)
# Mesa renders on every core: the test counts as two of ctest -j.
set_tests_properties(WindowTest PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 PROCESSORS 2 LABELS window)
