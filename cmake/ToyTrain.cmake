# toytrain_library(<target> SOURCES ... [DEPS ...])
# One library per folder; headers are included relative to src/ (or the project root for
# nuocodec/ and sim/).
function(toytrain_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC fmt::fmt ${ARG_DEPS})
  # Libraries whose QObjects the app's QML sees have their meta types extracted by the app; moc
  # writes them from the first build on, so adding a library to that list later needs no rebuild.
  set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS --output-json)
endfunction()

# toytrain_test(<target> SOURCES ... [DEPS ...])
# One GoogleTest executable per library; every test case becomes a ctest test.
function(toytrain_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TOYTRAIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# The words in front of one of this build's programs where a test or script starts it by path:
# a cross build's emulator (CMAKE_CROSSCOMPILING_EMULATOR), nothing in a native build. Tests
# whose command is a target get the emulator from CMake itself. TOYTRAIN_EMULATOR_WORDS is the
# same as one string of words, for the tests that start programs themselves.
set(TOYTRAIN_EMULATOR "")
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(TOYTRAIN_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
string(JOIN " " TOYTRAIN_EMULATOR_WORDS ${TOYTRAIN_EMULATOR})
