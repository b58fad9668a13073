# One static library per area. Sources are every .cpp below the area's folder except
# those under tests/; the tests of an area are every .cpp in its tests/ folder, built
# into one executable that ctest runs.
#
#   zek_area(NAME core DIR editor/core DEPS ... [QT] [NO_UNITY] [TEST_SHARDS n])
#
# TEST_SHARDS splits a long test program into n ctest tests (GoogleTest's shards, each running
# every n-th test), which ctest runs side by side, each within its own time-out.
function(zek_area)
  cmake_parse_arguments(A "QT;NO_UNITY" "NAME;DIR;TEST_SHARDS" "DEPS;TEST_DEPS" ${ARGN})
  set(dir "${PROJECT_SOURCE_DIR}/${A_DIR}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  set(target zek_${A_NAME})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  # The area's own include root holds one link, named after its folder, to that folder. The
  # area and the areas linking to it see its headers; an area sees nothing of the areas
  # above it, so an upward include does not compile.
  get_filename_component(leaf "${dir}" NAME)
  set(root "${CMAKE_BINARY_DIR}/include/${A_NAME}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${dir}" "${root}/${leaf}" SYMBOLIC)
  target_include_directories(${target} ${scope} "${root}")
  target_link_libraries(${target} ${scope} ${A_DEPS})
  if(srcs)
    zek_warnings(${target})
    if(NOT A_NO_UNITY)
      zek_unity(${target})
    endif()
    if(A_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
  endif()
  if(ZEK_BUILD_TESTS)
    zek_header_check(${target} "${dir}" "${leaf}" ${A_QT})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS "${dir}/tests/*.cpp")
  if(ZEK_BUILD_TESTS AND tests)
    add_executable(${target}_tests ${tests})
    target_link_libraries(${target}_tests PRIVATE ${target} ${A_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    # The fixtures' folder comes from a generated header that only the tests reading fixtures
    # include, as a path from the test program's own folder: an absolute path on a compile line
    # or in a compiled file would make each checkout's test objects miss the compiler cache.
    set(data_header_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_tests_data")
    file(RELATIVE_PATH data_rel "${CMAKE_CURRENT_BINARY_DIR}" "${dir}/tests/data")
    file(CONFIGURE OUTPUT "${data_header_dir}/test_data_dir.hpp" @ONLY CONTENT [[
#pragma once
#include <filesystem>
#include <string>

// The fixtures' folder: the path from this test program's folder to the area's tests/data.
inline const char* zekTestDataDir() {
  static const std::string dir = [] {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto base = ec ? std::filesystem::current_path() : program.parent_path();
    return (base / "@data_rel@").lexically_normal().string();
  }();
  return dir.c_str();
}
#define ZEK_TEST_DATA_DIR zekTestDataDir()
]])
    target_include_directories(${target}_tests PRIVATE "${data_header_dir}")
    zek_warnings(${target}_tests)
    # GoogleTest, GoogleMock and nlohmann-json are parsed once per test executable, not once
    # per test file.
    target_precompile_headers(${target}_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h>
                              <nlohmann/json.hpp>)
    if(A_QT)
      set_target_properties(${target}_tests PROPERTIES AUTOMOC ON)
    endif()
    if(NOT A_NO_UNITY)
      zek_unity(${target}_tests)
    endif()
    set(test_env "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp;ASAN_OPTIONS=detect_leaks=1")
    if(A_TEST_SHARDS)
      math(EXPR last "${A_TEST_SHARDS} - 1")
      foreach(shard RANGE ${last})
        add_test(NAME ${A_NAME}_${shard} COMMAND ${target}_tests)
        set_tests_properties(${A_NAME}_${shard} PROPERTIES
          ENVIRONMENT "${test_env};GTEST_TOTAL_SHARDS=${A_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    else()
      add_test(NAME ${A_NAME} COMMAND ${target}_tests)
      set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "${test_env}")
    endif()
  endif()
endfunction()

# Every header of an area compiled once on its own, in a unit of its own, through the include root
# the area's users see: a header that leans on an include made by whoever includes it first (which
# the batched build never shows) fails the test build. The units are not linked; they build
# without sanitizers, unoptimised, without debug information. nlohmann-json and, for the Qt areas,
# Qt's widget module come precompiled, so what is checked is the project's own includes (and the
# standard headers those libraries do not pull in).
function(zek_header_check target dir leaf qt)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.hpp")
  list(FILTER headers EXCLUDE REGEX "/tests/")
  if(NOT headers)
    return()
  endif()
  set(units "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel "${dir}" "${header}")
    string(REGEX REPLACE "\\.hpp$" ".cpp" unit "${CMAKE_CURRENT_BINARY_DIR}/${target}_headers/${rel}")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${leaf}/${rel}\"\n")
    list(APPEND units "${unit}")
  endforeach()
  add_library(${target}_headers OBJECT ${units})
  target_link_libraries(${target}_headers PRIVATE ${target})
  target_compile_options(${target}_headers PRIVATE -fno-sanitize=all -O0 -g0)
  zek_warnings(${target}_headers)
  if(qt)
    target_precompile_headers(${target}_headers PRIVATE <nlohmann/json.hpp> <QtWidgets>)
  else()
    target_precompile_headers(${target}_headers PRIVATE <nlohmann/json.hpp>)
  endif()
endfunction()

function(zek_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(ZEK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# With ZEK_UNITY (the test and release presets set it), each library's files and each test program's files
# are compiled sixteen at a time in one translation unit, so the headers they share (Qt, GoogleTest,
# the model) are parsed once per batch: most of a small file's compile time is its headers. Files
# batched together share their anonymous namespaces, so helpers a file keeps to itself need names
# of their own, and helpers several files need live once in a header. The agent servers
# (NO_UNITY: each of their files alone is near the limit of what one file may take) keep a
# translation unit per file.
#
# The batches are written here rather than by CMake's UNITY_BUILD, which includes each file by
# its absolute path: these include it by its path relative to the batch, so a batch reads the
# same in every checkout and the compiler cache hits across clones in other folders. The
# batching runs once the folder's CMakeLists.txt is read, so that files given definitions or
# options of their own later, and generated files, stay units of their own.
function(zek_unity target)
  if(ZEK_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zek_write_batches [[${target}]])")
  endif()
endfunction()

function(zek_write_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  set(batched "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    get_source_file_property(generated "${source}" GENERATED)
    get_source_file_property(skip "${source}" SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(definitions "${source}" COMPILE_DEFINITIONS)
    get_source_file_property(options "${source}" COMPILE_OPTIONS)
    get_source_file_property(includes "${source}" INCLUDE_DIRECTORIES)
    if(generated OR skip OR definitions OR options OR includes)
      continue()
    endif()
    # A file with a meta-object of its own includes the moc output, which AUTOMOC makes only for
    # files it compiles.
    file(STRINGS "${source}" moc REGEX "^#include \".*\\.moc\"")
    if(moc)
      continue()
    endif()
    list(APPEND batched "${source}")
  endforeach()
  list(LENGTH batched count)
  set(n 0)
  set(content "")
  set(batches "")
  foreach(source IN LISTS batched)
    file(RELATIVE_PATH rel "${batch_dir}" "${source}")
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR n "${n} + 1")
    math(EXPR full "${n} % 16")
    if(full EQUAL 0 OR n EQUAL count)
      list(LENGTH batches index)
      set(batch "${batch_dir}/batch_${index}.cpp")
      file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}")
      list(APPEND batches "${batch}")
      set(content "")
    endif()
  endforeach()
  if(batches)
    set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
  endif()
endfunction()
