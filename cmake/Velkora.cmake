# Shared build settings for every target of the project.

add_library(velkora_options INTERFACE)
target_compile_options(velkora_options INTERFACE -Wall -Wextra -Wpedantic)
if(VELKORA_WARNINGS_AS_ERRORS)
  target_compile_options(velkora_options INTERFACE -Werror)
endif()
if(VELKORA_SANITIZE)
  target_compile_options(velkora_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velkora_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(velkora_options INTERFACE ${PROJECT_SOURCE_DIR})
# Optimised builds carry line tables, enough for backtraces, profiles and
# sanitizer reports to name file, line and inlined function, but not the
# variables' locations and types: tracking variables through optimised code
# is about a third of a file's compile time, and a debugger shows most of them
# "optimized out" anyway. Debug builds keep full debug information.
target_compile_options(velkora_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
# lld links the test binaries in a fraction of the time the default linker takes.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELKORA_HAS_LLD)
if(VELKORA_HAS_LLD)
  target_link_options(velkora_options INTERFACE -fuse-ld=lld)
endif()
if(VELKORA_FUZZ)
  # Fuzz builds instrument every library for coverage and the sanitizers, so
  # the fuzzers see into the code they drive; only the targets in tests/fuzz
  # link libFuzzer's own main. The function sanitizer is left out: clang 14
  # cannot emit its checks in coroutines (the engine's routines) that are
  # also instrumented for coverage ("Cannot represent a difference across
  # sections").
  target_compile_options(velkora_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(velkora_options INTERFACE -fsanitize=address,undefined)
endif()

# velkora_library(<name> <folder> [DEPS ...])
# Builds every .cpp below <folder> (not below nested folders that are their
# own libraries) into a static library.
function(velkora_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC velkora_options ${ARG_DEPS})
  velkora_unity(${name})
endfunction()

# velkora_unity(<target>)
# Compiles the target's sources in batches: each batch is one translation unit
# that includes a few of its .cpp files, so the headers they share are parsed
# and their inline functions and templates compiled once per batch instead of
# once per file. A batch stays small enough that no single compile holds up a
# parallel build. Files with their own compile options or definitions are
# compiled alone (CMake leaves them out of batches), and so is a file marked
# SKIP_UNITY_BUILD_INCLUSION.
#
# The files of a batch share one scope: helpers that are private to a file
# (anonymous namespace, static) need names of their own within the target.
# Configure with -DVELKORA_UNITY_BUILD=OFF to check that each file compiles by
# itself.
function(velkora_unity target)
  if(VELKORA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELKORA_UNITY_BATCH_SIZE})
  endif()
endfunction()

# velkora_tests(<name> <folder> DEPS ... [OWN_ENTRIES suite ...] [PER_TEST suite ...])
# One GoogleTest binary per source folder. ctest runs it as one entry per test
# suite, so that the slow suites (whole matches against the local peer, demo
# runs) run beside each other instead of one after another. Suites named in
# OWN_ENTRIES are left to the folder's CMakeLists.txt, which registers them
# itself (see tests/app). Suites named in PER_TEST (a few long tests each,
# TEST or TEST_F) get an entry per test. A last entry runs whatever no suite
# entry covers, so a test the suite scan below misses still runs.
function(velkora_tests name folder)
  cmake_parse_arguments(ARG "OWN_HEADERS" "" "DEPS;OWN_ENTRIES;PER_TEST" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE velkora_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code is mostly assertion macros: light optimisation builds it in
  # about half the time of -O2. The code under test keeps the build type's
  # flags.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  if(ARG_OWN_HEADERS)
    velkora_test_headers(${name} OWN)
  else()
    velkora_test_headers(${name})
  endif()
  velkora_unity(${name})

  set(suites "")
  foreach(source IN LISTS sources)
    file(STRINGS ${source} heads REGEX "^[ \t]*(TEST|TEST_F|TEST_P)\\([A-Za-z0-9_]+,")
    foreach(head IN LISTS heads)
      string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${head}")
      list(APPEND suites ${suite})
      if(suite IN_LIST ARG_PER_TEST)
        if(NOT head MATCHES "^[ \t]*TEST(_F)?\\([A-Za-z0-9_]+,[ \t]*([A-Za-z0-9_]+)\\)")
          message(FATAL_ERROR "${source}: a test of ${suite} (PER_TEST) is not written TEST(Suite, Name) on one line: ${head}")
        endif()
        list(APPEND tests_of_${suite} ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  list(SORT suites)

  set(covered "")
  foreach(suite IN LISTS suites)
    # A suite's tests, plain or instantiated with a prefix ("Prefix/Suite.Test/0").
    set(filter "${suite}.*:*/${suite}.*")
    string(APPEND covered ":${filter}")
    if(suite IN_LIST ARG_OWN_ENTRIES)
      continue()
    endif()
    if(suite IN_LIST ARG_PER_TEST)
      foreach(test IN LISTS tests_of_${suite})
        velkora_test_entry(${name}.${suite}.${test} ${name} "${suite}.${test}")
      endforeach()
      continue()
    endif()
    velkora_test_entry(${name}.${suite} ${name} "${filter}")
  endforeach()
  string(SUBSTRING "${covered}" 1 -1 covered)
  velkora_test_entry(${name}.rest ${name} "-${covered}")
endfunction()

# velkora_test_entry(<entry> <binary> <gtest filter>)
# An entry named in VELKORA_TEST_COSTS (tests/CMakeLists.txt) gets its cost,
# so that ctest starts it among the first even with no record of earlier runs.
function(velkora_test_entry entry binary filter)
  add_test(NAME ${entry} COMMAND ${binary} --gtest_brief=1 "--gtest_filter=${filter}")
  set_tests_properties(${entry} PROPERTIES
    ENVIRONMENT "VELKORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};VELKORA_BUILD_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 600)
  list(FIND VELKORA_TEST_COSTS ${entry} at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET VELKORA_TEST_COSTS ${at} cost)
    set_tests_properties(${entry} PROPERTIES COST ${cost})
    set_property(GLOBAL APPEND PROPERTY VELKORA_COSTED_ENTRIES ${entry})
  endif()
endfunction()

# velkora_compile_alone(<file> ...)
# A file with a routine (a coroutine) that keeps a lambda across a co_await is
# compiled on its own, outside the batches: included into a batch, GCC 12 takes
# the file for a header and reports the routine's frame as a class with a field
# whose type has no linkage (-Wsubobject-linkage), which in a header would
# break the one-definition rule. The file compiles cleanly by itself.
function(velkora_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# velkora_test_headers(<target> [OWN])
# The test framework and the standard headers nearly every test includes are
# parsed once, not once per test file (about a third of a test file's compile
# time).
#
# With them precompiled, GCC 12 at -O1 inlines some std::string
# concatenations differently and reports a false -Warray-bounds inside
# char_traits.h ("forming offset [32, N] is out of the bounds [0, 32]"). A test
# file that meets it is built without the precompiled headers: name it in
# velkora_tests_without_precompiled_headers() in its folder's CMakeLists.txt.
#
# They are precompiled once for every test binary, in the target
# velkora_test_headers (an empty source with the tests' own flags), which each
# test binary reuses: in batches (velkora_unity) a binary has only a few
# compiles, fewer than would pay for a precompiled header of its own.
# A binary whose libraries define a macro the standard headers read (SDL's
# flags define _REENTRANT) cannot use them; velkora_tests(... OWN_HEADERS)
# makes it its own.
function(velkora_test_headers target)
  cmake_parse_arguments(ARG "OWN" "" "" ${ARGN})
  set(headers <gtest/gtest.h> <algorithm> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <string> <string_view> <vector>)
  if(ARG_OWN)
    target_precompile_headers(${target} PRIVATE ${headers})
    return()
  endif()
  if(NOT TARGET velkora_test_headers)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/velkora_test_headers.cpp
      CONTENT "// The tests' precompiled headers are made with this file (cmake/Velkora.cmake).\n")
    add_library(velkora_test_headers OBJECT ${PROJECT_BINARY_DIR}/velkora_test_headers.cpp)
    target_link_libraries(velkora_test_headers PRIVATE velkora_options GTest::gtest GTest::gmock)
    target_compile_options(velkora_test_headers PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
    target_precompile_headers(velkora_test_headers PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM velkora_test_headers)
endfunction()

# velkora_tests_without_precompiled_headers(<file> ...)
# Such a file is compiled alone, outside the batches (velkora_unity), which
# carry the precompiled headers.
function(velkora_tests_without_precompiled_headers)
  set_source_files_properties(${ARGN} PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
