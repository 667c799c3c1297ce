# Shared build settings and the helpers every module's CMakeLists.txt uses.

add_library(hideaway_options INTERFACE)
target_compile_options(hideaway_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  # GCC 12 reports std::string concatenation in optimised builds as overlapping copies (a known
  # false positive of its -Wrestrict).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
target_compile_definitions(hideaway_options INTERFACE
  HIDEAWAY_ASSET_DIR="${PROJECT_SOURCE_DIR}/data")
target_include_directories(hideaway_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(HIDEAWAY_SANITIZE)
  target_compile_options(hideaway_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(hideaway_options INTERFACE -fsanitize=address,undefined)
  # With HIDEAWAY_FUZZ_COVERAGE (Clang) the libraries also record which of their code an input
  # reached, so the fuzz targets (tests/fuzz/) steer towards new code in long runs. It is off by
  # default: every test of the sanitized build pays for the recording (a hook on each
  # comparison), and the test command's few seconds a target gain little from it. (Not the test
  # programs: Clang cannot record it in some of their coroutines. The libraries' precompiled
  # headers are made with it too.)
  option(HIDEAWAY_FUZZ_COVERAGE "Record code coverage in the libraries for the fuzz targets" OFF)
  if(HIDEAWAY_FUZZ_COVERAGE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(hideaway_options INTERFACE
      $<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:NAME>,hideaway_pch>>:-fsanitize=fuzzer-no-link>)
  endif()
endif()

find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

# Precompiled standard and third-party headers: most files include the same heavy headers
# (the standard containers, JSON, GLM and, in tests, GoogleTest), and parsing them again per file
# cost much of the build's time. One header set is compiled once and reused by every library and
# program (hideaway_use_pch); our own headers stay out of it so an edit never rebuilds everything.
# Clang gains most (it also instantiates the headers' templates once); GCC barely, and ccache
# does not cache files built on a precompiled header, so it is off unless asked for.
option(HIDEAWAY_PCH "Precompile the standard and third-party headers" OFF)
set(hideaway_pch_headers
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
if(HIDEAWAY_PCH)
  file(WRITE ${PROJECT_BINARY_DIR}/pch/empty.cpp "")
  add_library(hideaway_pch OBJECT ${PROJECT_BINARY_DIR}/pch/empty.cpp)
  target_link_libraries(hideaway_pch PRIVATE hideaway_options nlohmann_json::nlohmann_json glm::glm)
  target_precompile_headers(hideaway_pch PRIVATE ${hideaway_pch_headers})
endif()

# hideaway_use_pch(<target> [TESTS])
# Gives the target the shared precompiled headers (the test set adds GoogleTest and GoogleMock).
function(hideaway_use_pch target)
  if(NOT HIDEAWAY_PCH)
    return()
  endif()
  if(ARGN STREQUAL "TESTS")
    if(NOT TARGET hideaway_test_pch)
      add_library(hideaway_test_pch OBJECT ${PROJECT_BINARY_DIR}/pch/empty.cpp)
      target_link_libraries(hideaway_test_pch PRIVATE hideaway_options nlohmann_json::nlohmann_json
                            glm::glm GTest::gtest GTest::gmock)
      target_compile_definitions(hideaway_test_pch PRIVATE
        HIDEAWAY_TEST_DIR="${PROJECT_SOURCE_DIR}/tests" HIDEAWAY_BINARY_DIR="${PROJECT_BINARY_DIR}")
      target_precompile_headers(hideaway_test_pch PRIVATE ${hideaway_pch_headers}
                                <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM hideaway_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM hideaway_pch)
  endif()
endfunction()

# hideaway_engine_module(<name> [DEPS <engine modules>...] [LIBS <other libraries>...])
# Builds every .cpp of the calling directory into the static library engine_<name>.
function(hideaway_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${name} STATIC ${sources})
  set(deps)
  foreach(dep IN LISTS M_DEPS)
    list(APPEND deps engine_${dep})
  endforeach()
  target_link_libraries(engine_${name} PUBLIC hideaway_options ${deps} ${M_LIBS})
  hideaway_use_pch(engine_${name})
  set_property(GLOBAL APPEND PROPERTY HIDEAWAY_ENGINE_MODULES engine_${name})
endfunction()

# Components register themselves from static initialisers, so programs link the libraries whole
# (as link options: CMake's WHOLE_ARCHIVE feature refuses a library that is also a dependency).
function(hideaway_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE ${lib})
    # One SHELL: group per library: CMake drops repeated link options, which would leave every
    # library after the first outside --whole-archive.
    target_link_options(${target} PRIVATE
      "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
  endforeach()
endfunction()

# Links the game and every headless engine module whole.
function(hideaway_link_game target)
  get_property(modules GLOBAL PROPERTY HIDEAWAY_ENGINE_MODULES)
  list(REMOVE_ITEM modules engine_gl engine_input_sdl engine_audio_sdl)
  hideaway_link_whole(${target} game ${modules})
endfunction()
