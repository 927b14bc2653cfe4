# Fuzz targets: libFuzzer programs over the code that reads outside bytes.
#
# korvane_fuzz_target(<name> SOURCES ... [LIBS ...] [INCLUDES ...] CORPUS <seed folder>)
#
# With KORVANE_FUZZ=ON (clang, the "fuzz" preset): a libFuzzer program in
# <build>/fuzz/, listed in <build>/fuzz/targets.txt for scripts/fuzz.sh.
# Otherwise the same entry point under a small driver that feeds it every
# seed file once, registered as a test (label "fuzz-seeds"), so the targets
# build and their seeds pass in every build.
option(KORVANE_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)
if(KORVANE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KORVANE_FUZZ needs clang (cmake --preset fuzz)")
endif()
set(KORVANE_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz/targets.txt)
file(WRITE ${KORVANE_FUZZ_LIST} "")

function(korvane_fuzz_target name)
  cmake_parse_arguments(KF "" "CORPUS" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_executable(${name} ${KF_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/fuzz ${KF_INCLUDES})
  target_link_libraries(${name} PRIVATE ${KF_LIBS})
  target_compile_options(${name} PRIVATE ${KORVANE_COMMON_WARNINGS})
  # Not a unity build: the replay driver tests the weak initializer's address,
  # which a unity file would see defined.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz UNITY_BUILD OFF)
  if(KORVANE_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzReplay.cpp)
    add_test(NAME ${name} COMMAND ${name} ${KF_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS fuzz-seeds TIMEOUT 120
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  file(APPEND ${KORVANE_FUZZ_LIST} "${name} ${KF_CORPUS}\n")
endfunction()
