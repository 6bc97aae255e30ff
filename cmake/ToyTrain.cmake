# Build helpers: every library and test written with them gets the lean build settings below.

# A test executable compiles its sources as one combined source (they share the GoogleTest and
# project headers); a source whose file-local names clash with another's is kept apart with
# toytrain_keep_apart().
option(TOYTRAIN_UNITY_BUILD "Compile each test executable from one combined source" ON)
# Each library and test compiles the standard library, fmt, GoogleTest and Qt headers it uses once.
option(TOYTRAIN_PRECOMPILED_HEADERS "Precompile the common system headers per target" ON)

set(TOYTRAIN_STD_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set> <span>
  <string> <string_view> <utility> <vector> <fmt/format.h>)
set(TOYTRAIN_QT_CORE_HEADERS <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList>)
set(TOYTRAIN_QT_QUICK_HEADERS
  <QtGui/QGuiApplication> <QtQml/QQmlEngine> <QtQml/qqmlprivate.h> <QtQml/qqmlregistration.h>
  <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
set(TOYTRAIN_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# toytrain_precompile_headers(<target> [QT_CORE] [QT_QUICK] [GTEST])
# Precompiles the standard library and fmt headers for <target>, and those of QtCore, of Qt Quick
# and of GoogleTest where asked.
function(toytrain_precompile_headers target)
  if(NOT TOYTRAIN_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT_CORE;QT_QUICK;GTEST" "" "" ${ARGN})
  set(headers ${TOYTRAIN_STD_HEADERS})
  if(ARG_QT_CORE OR ARG_QT_QUICK)
    list(APPEND headers ${TOYTRAIN_QT_CORE_HEADERS})
  endif()
  if(ARG_QT_QUICK)
    list(APPEND headers ${TOYTRAIN_QT_QUICK_HEADERS})
  endif()
  if(ARG_GTEST)
    list(APPEND headers ${TOYTRAIN_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# toytrain_unity_build(<target>): compiles the target's sources as one combined source.
function(toytrain_unity_build target)
  if(TOYTRAIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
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

# Whether a list of link dependencies brings in Qt.
function(toytrain_uses_qt out)
  set(uses_qt FALSE)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^Qt6::")
      set(uses_qt TRUE)
    endif()
  endforeach()
  set(${out} ${uses_qt} PARENT_SCOPE)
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
  toytrain_uses_qt(uses_qt ${ARG_DEPS})
  if(uses_qt)
    toytrain_precompile_headers(${target} QT_CORE)
  else()
    toytrain_precompile_headers(${target})
  endif()
endfunction()

# toytrain_test(<target> SOURCES ... [DEPS ...])
# One GoogleTest executable per library; every test case becomes a ctest test.
function(toytrain_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  toytrain_unity_build(${target})
  toytrain_precompile_headers(${target} GTEST)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TOYTRAIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
