# Shared build helpers for the client's folders, tests and benchmarks.

# Lower layers first: foundations, core, features, then the application's top
# (ARCHITECTURE.md). Each folder's library names the libraries it uses.
set(KORVANE_CLIENT_DIRS common widgets store media device liveview devmgmt recording playback playwin
    devconfig remotecfg nvrconfig shell)

# -Wsubobject-linkage is left out: in a unity build (CI) a file-local type used
# by a class of the same file looks to GCC like a header's type.
set(KORVANE_COMMON_WARNINGS -Wall -Wextra -Wno-unused-parameter $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

# Precompiled Qt headers, built once and reused by every client library.
option(KORVANE_PCH "Precompile the Qt headers once for the client's libraries" ON)
if(KORVANE_PCH)
  add_library(korvane_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  target_link_libraries(korvane_pch PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Xml)
  target_precompile_headers(korvane_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/korvane_pch.h)
  target_compile_options(korvane_pch PRIVATE ${KORVANE_COMMON_WARNINGS})
endif()

function(korvane_use_pch target)
  if(KORVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM korvane_pch)
  endif()
endfunction()

# korvane_client_library(<folder> [LIBS ...]): a static library kv_<folder>
# made of every .cpp/.h in the folder (main.cpp excluded); forms come from
# forms/. LIBS are what the folder's code uses (other kv_* libraries, the
# device and player libraries, outside packages); they are passed on to
# whatever links kv_<folder>.
function(korvane_client_library folder)
  set(options)
  set(multi LIBS)
  cmake_parse_arguments(KCL "${options}" "" "${multi}" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  endif()
  set(target kv_${folder})
  add_library(${target} STATIC ${_src})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
      AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/forms)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  # The Qt modules the precompiled header was built with, so it can be reused.
  target_link_libraries(${target} PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Xml
      Threads::Threads ${KCL_LIBS})
  target_compile_options(${target} PRIVATE ${KORVANE_COMMON_WARNINGS})
  korvane_use_pch(${target})
endfunction()

# The optimisation of the test programs' own code (the code they test keeps the
# build type's): CI sets -O0, which compiles the large test functions in far
# less time and changes nothing the tests check.
set(KORVANE_TEST_OPT "" CACHE STRING "Compiler options for the test programs' own sources (e.g. -O0)")

# korvane_test(<name> SOURCES ... LIBS ... [LABELS ...] [ENV ...])
# A QtTest or GoogleTest executable registered with ctest. Widget tests get the
# offscreen platform unless LABELS has "gl" (those run under the X server that
# the test script starts).
function(korvane_test name)
  cmake_parse_arguments(KT "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
      AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/forms UNITY_BUILD OFF
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE Qt5::Test ${KT_LIBS})
  target_compile_options(${name} PRIVATE ${KORVANE_COMMON_WARNINGS} ${KORVANE_TEST_OPT})
  add_test(NAME ${name} COMMAND ${name})
  set(_env "KORVANE_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data" "KORVANE_BIN=${KORVANE_PROGRAM_DIR}"
           "KORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${KT_ENV})
  if(NOT "gl" IN_LIST KT_LABELS)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT KT_TIMEOUT)
    set(KT_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT ${KT_TIMEOUT})
  if(NOT "gl" IN_LIST KT_LABELS)
    # Widget tests draw offscreen; without this the offscreen platform would
    # still open the test X server for OpenGL and leave its worker threads.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "DISPLAY=unset:")
  endif()
  if(KT_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${KT_LABELS}")
  endif()
endfunction()

# Include every sub folder of the current folder that has a CMakeLists.txt.
function(korvane_add_subfolders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
