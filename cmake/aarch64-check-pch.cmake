# The arm64 check's build (preset arm64-check, as CMAKE_PROJECT_INCLUDE): once every folder is
# read, toytrain_common precompiles the standard library headers and fmt that most sources
# include, and every other target reuses that one header (its flags are theirs: same compiler
# options, and -Winvalid-pch says so should one not fit). Cold on two cores the check's targets
# build in 56 s with it and 82 s without. The sources stay as they are.
set(TOYTRAIN_CHECK_PRECOMPILED
  <algorithm> <array> <cmath> <coroutine> <cstdint> <functional> <map> <memory> <optional> <set>
  <span> <stdexcept> <string> <string_view> <utility> <vector> <fmt/format.h>)

function(toytrain_check_precompile_owner)
  if(NOT TARGET toytrain_common)
    message(FATAL_ERROR "aarch64-check-pch.cmake: the precompiled headers' owner toytrain_common is missing")
  endif()
  foreach(header IN LISTS TOYTRAIN_CHECK_PRECOMPILED)
    target_precompile_headers(toytrain_common PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
endfunction()

function(toytrain_check_precompile folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target STREQUAL toytrain_common OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM toytrain_common)
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    toytrain_check_precompile(${sub})
  endforeach()
endfunction()

if(CMAKE_SOURCE_DIR STREQUAL PROJECT_SOURCE_DIR)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL toytrain_check_precompile_owner)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL toytrain_check_precompile ${CMAKE_SOURCE_DIR})
endif()
