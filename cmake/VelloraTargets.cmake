# Shared compile settings and helpers for every target of the project.

add_library(vellora_options INTERFACE)
target_compile_options(vellora_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wconversion -Wno-sign-conversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Debian 12's g++ warns about array bounds inside libstdc++ itself at -O2.
  target_compile_options(vellora_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow)
endif()

if(VELLORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELLORA_FUZZ)
  # Libraries get coverage instrumentation; only the fuzz targets link libFuzzer's main. Any
  # undefined behaviour ends the run with its input kept, as an address error does.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# vellora_library(<name> SOURCES ... [DEPS ...]): one layer's static library. Its headers are
# included with the layer's folder name, e.g. #include "cards/Card.h".
function(vellora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE vellora_options ${ARG_SYSTEM_DEPS})
endfunction()

# vellora_test(<name> [SERIAL] SOURCES ... DEPS ...): a GoogleTest executable registered with
# CTest, running on the platform's test backend; SERIAL tests run with no other test beside them.
function(vellora_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vellora_test_main vellora_options)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VELLORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}" RUN_SERIAL ${ARG_SERIAL})
endfunction()

# vellora_fuzz(<name> SOURCES ... DEPS ...): a libFuzzer target; scripts/run-fuzz.sh runs every
# one of them, seeded from fuzz/corpus/<name>/ when that folder exists.
function(vellora_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vellora_options)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-targets)
endfunction()

# vellora_bench(<name> SOURCES ... DEPS ...): a Google Benchmark executable; scripts/run-bench.sh
# gives every one of them a quick run.
function(vellora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main vellora_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-targets)
endfunction()
