# The whole test suite, the autoplay soak and the fuzz targets under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build directory of
# their own. With clang (preferred: it also builds the libFuzzer targets) or
# else the default compiler, at -O1: the cheapest build that still runs the
# suite quickly. Any sanitizer report fails the test.
# Arguments: -DSOURCE_DIR=... -DBUILD_DIR=... -DTURNS=... -DFUZZ_SECONDS=...
include(ProcessorCount)
ProcessorCount(cores)
if(cores EQUAL 0)
  set(cores 2)
endif()

find_program(CLANGXX clang++)
set(compiler)
if(CLANGXX)
  set(compiler "-DCMAKE_CXX_COMPILER=${CLANGXX}" "-DTARNEL_FUZZ=ON")
endif()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REGEX MATCHALL "[^\n]*(runtime error|ERROR: |SUMMARY|\\*\\*\\*Failed|\\[  FAILED|error:)[^\n]*" report "${out}")
    string(REPLACE ";" "\n" report "${report}")
    message(FATAL_ERROR "${what} failed (status ${status}):\n${report}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

run_step("configuring the sanitizer build"
  ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja ${compiler} -DTARNEL_SANITIZE=ON
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DCMAKE_UNITY_BUILD=ON)
run_step("the sanitizer build" ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel ${cores})

set(ENV{ASAN_OPTIONS} "halt_on_error=1:detect_leaks=1")
set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
set(ENV{SDL_VIDEODRIVER} "dummy")
set(ENV{SDL_AUDIODRIVER} "dummy")

run_step("the test suite under the sanitizers"
  ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --output-on-failure --parallel ${cores} --timeout 600)
string(REGEX MATCH "[0-9]+% tests passed[^\n]*" summary "${step_output}")
message(STATUS "suite: ${summary}")

file(REMOVE_RECURSE "${BUILD_DIR}/soak-data")
execute_process(
  COMMAND "${BUILD_DIR}/tarnel" --headless --seed 5 --data-dir "${BUILD_DIR}/soak-data" --autoplay ${TURNS}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
string(REGEX MATCHALL "[^\n]*(runtime error|AddressSanitizer|LeakSanitizer|autoplay)[^\n]*" report "${err}")
string(REPLACE ";" "\n" report "${report}")
if(NOT status EQUAL 0 OR err MATCHES "runtime error")
  message(FATAL_ERROR "the sanitized soak failed (status ${status}):\n${report}")
endif()
message(STATUS "soak: ${report}")

if(EXISTS "${BUILD_DIR}/fuzz/SaveReaderFuzz")
  run_step("the fuzz targets" ${SOURCE_DIR}/tools/fuzz.sh ${FUZZ_SECONDS} ${BUILD_DIR})
  message(STATUS "fuzz: each target ran ${FUZZ_SECONDS} s")
endif()
