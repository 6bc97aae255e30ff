# Build helpers: every library and test written with them gets the lean build settings below.

# A test executable compiles its sources as one combined source (they share the GoogleTest and
# project headers); a source whose file-local names clash with another's is kept apart with
# toytrain_keep_apart().
option(TOYTRAIN_UNITY_BUILD "Compile each test executable from one combined source" ON)
set(TOYTRAIN_UNITY_BUILD_BATCH_SIZE 0 CACHE STRING "The most sources in one combined source (0: all)")
# A target of many sources that include the same large headers (the app's QML module, whose
# compiled QML files all include QtQml's) compiles them once. It pays only there: elsewhere
# precompiling the headers costs about what it saves.
option(TOYTRAIN_PRECOMPILED_HEADERS "Precompile the common system headers where it pays" ON)

# toytrain_precompile_headers(<target> <header> ...): precompiles the headers for the target.
function(toytrain_precompile_headers target)
  if(TOYTRAIN_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# toytrain_unity_build(<target>): compiles the target's sources as one combined source.
function(toytrain_unity_build target)
  if(TOYTRAIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TOYTRAIN_UNITY_BUILD_BATCH_SIZE})
    # A test's fixture in its file's anonymous namespace is as local in the combined source.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# toytrain_keep_apart(<source> ...): sources compiled on their own in a combined build, because a
# name local to their file (an anonymous namespace's, a using-directive's) clashes with another's.
function(toytrain_keep_apart)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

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
  toytrain_unity_build(${target})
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
