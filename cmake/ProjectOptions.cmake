# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# LLVM's linker, where installed, links the many test programs far quicker.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=lld)
  # GCC splits a function into a hot and a cold part from -O2 up; lld 14 links
  # the cold parts so that the unwinder finds no handler for an exception thrown
  # in one, and the process aborts where GNU ld's link catches it. Unsplit
  # functions unwind alike in every build type and under either linker.
  add_compile_options(-fno-reorder-blocks-and-partition)
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

# Sanitizers: the CI's second build configures with -DCMAKE_BUILD_TYPE=Asan.
set(TALPO_SANITIZE_FLAGS "-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined")
# Line tables (-g1) are all that the sanitizers' reports need, and they keep
# the build and its links quicker than full debug information.
set(CMAKE_CXX_FLAGS_ASAN "-O1 -g1 ${TALPO_SANITIZE_FLAGS}" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_ASAN "-O1 -g1 ${TALPO_SANITIZE_FLAGS}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_ASAN "${TALPO_SANITIZE_FLAGS}" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_ASAN "${TALPO_SANITIZE_FLAGS}" CACHE STRING "" FORCE)

# Warnings are errors on our own code; call this on every target we write.
function(talpo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  # GCC 12 reports these falsely from inside libstdc++ (std::variant, std::string)
  # once the optimizer inlines them; they stay visible as warnings, not errors.
  # array-bounds: in a Release build, std::string's operator+ on a temporary
  # (char_traits::copy in the moved string) "forms an offset out of bounds",
  # and the same inlined copy "exceeds maximum object size" (stringop-overflow).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized -Wno-error=restrict
                                             -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

# A static library of one top-level folder: every .cpp file beside the CMakeLists.
function(talpo_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  talpo_warnings(${name})
endfunction()
