# Common compile options for every target of ours.
add_library(kestrona_options INTERFACE)
target_compile_options(kestrona_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(KESTRONA_WERROR)
  target_compile_options(kestrona_options INTERFACE -Werror)
endif()
# Objects and programs carry compressed debug info: some twenty test programs each link every
# module, and uncompressed they fill a disk with a few build trees.
target_compile_options(kestrona_options INTERFACE -gz)
target_link_options(kestrona_options INTERFACE -Wl,--compress-debug-sections=zlib)
if(KESTRONA_SANITIZE)
  target_compile_options(kestrona_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(kestrona_options INTERFACE -fsanitize=address,undefined)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false positives in Boost and nlohmann headers at -O2.
  target_compile_options(kestrona_options INTERFACE -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
endif()

# kestrona_module(NAME DEPS ...): one static library of every source file under the current folder.
function(kestrona_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  # Tests, fuzz targets and apps link every module in the order they were declared.
  set_property(GLOBAL APPEND PROPERTY KESTRONA_MODULES ${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # A subfolder with a CMakeLists of its own is a module of its own (engine/scene3d).
  file(GLOB nested LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${nested})
    if(EXISTS ${dir}/CMakeLists.txt)
      list(FILTER sources EXCLUDE REGEX "^${dir}/")
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE kestrona_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

if(KESTRONA_FUZZ)
  # clang 14 cannot assemble coroutines built with fuzzer and undefined-behaviour checks together;
  # the asan preset covers undefined behaviour.
  target_compile_options(kestrona_options INTERFACE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  target_link_options(kestrona_options INTERFACE -fsanitize=address)
endif()

# kestrona_app(NAME DEPS ...): an executable from apps/NAME/*.cpp.
function(kestrona_app name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${M_DEPS} kestrona_options)
endfunction()
