# Shared build settings for every target of the project.

add_library(velkora_options INTERFACE)
target_compile_options(velkora_options INTERFACE -Wall -Wextra -Wpedantic)
if(VELKORA_WERROR)
  target_compile_options(velkora_options INTERFACE -Werror)
endif()
if(VELKORA_SANITIZE)
  target_compile_options(velkora_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velkora_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(velkora_options INTERFACE ${PROJECT_SOURCE_DIR})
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
endfunction()

# velkora_tests(<name> <folder> DEPS ...)
# One GoogleTest binary per source folder, registered with ctest.
function(velkora_tests name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE velkora_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "VELKORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};VELKORA_BUILD_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 600)
endfunction()
