# Warnings as errors on our own code; third-party headers come in as SYSTEM includes.
function(vellmoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    # GCC 12 reports bogus overlaps and overflows in inlined std::string code at
    # -O2 and above.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds>)
endfunction()

# Every source below DIR (recursive), picked up again when files are added or removed.
function(vellmoor_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A layer library; a layer with no sources yet still makes a (empty) library.
# Sources below a folder named after EXCLUDE belong to a library of their own.
function(vellmoor_layer_library target dir)
  cmake_parse_arguments(LAYER "" "" "EXCLUDE" ${ARGN})
  vellmoor_sources(LAYER_SOURCES ${dir})
  foreach(_sub ${LAYER_EXCLUDE})
    list(FILTER LAYER_SOURCES EXCLUDE REGEX "^${dir}/${_sub}/")
  endforeach()
  if(NOT LAYER_SOURCES)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${empty} "// no sources in this layer yet\n")
    set(LAYER_SOURCES ${empty})
  endif()
  add_library(${target} STATIC ${LAYER_SOURCES})
  vellmoor_warnings(${target})
  vellmoor_precompile_std(${target})
endfunction()

# The standard headers nearly every file of ours includes, parsed once per target.
function(vellmoor_precompile_std target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <cstdint> <functional> <map> <memory> <string> <unordered_map> <vector>)
endfunction()
