# Warnings, build speed, and the helpers that the other lists use.

add_compile_options(-Wall -Wextra -Wfloat-conversion -Wno-missing-field-initializers -Werror)

# One seed and one script give one run on every processor only if no multiply-add is fused.
add_compile_options(-ffp-contract=off)

# Paths relative to the source tree, so that two checkouts of the same code share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_NOHASHDIR=1
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${CCACHE})
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()

find_program(MOLD mold)
if(MOLD)
  # Page-aligned segments: otherwise mold may begin the read-only relocations on a page that nothing maps, and the
  # loader refuses the program.
  add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

set(COMMON_HEADERS <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory> <optional> <span> <string>
                   <string_view> <unordered_map> <variant> <vector> <fmt/format.h>)

function(glob_sources result)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${ARGN})
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(add_program name pattern)
  file(GLOB sources CONFIGURE_DEPENDS ${pattern})
  if(sources)
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE tools)
    target_link_libraries(${name} PRIVATE ${ARGN})
  endif()
endfunction()
