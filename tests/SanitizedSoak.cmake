# The autoplay soak under AddressSanitizer and UndefinedBehaviorSanitizer.
# Configures and builds only the program in a build directory of its own
# (without optimisation, which compiles fastest), then plays a short soak;
# any sanitizer report fails the test.
# Arguments: -DSOURCE_DIR=... -DBUILD_DIR=... -DTURNS=...
foreach(step
    "${CMAKE_COMMAND};-S;${SOURCE_DIR};-B;${BUILD_DIR};-G;Ninja;-DTARNEL_SANITIZE=ON;-DBUILD_TESTING=OFF;-DCMAKE_BUILD_TYPE=Debug;-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1"
    "${CMAKE_COMMAND};--build;${BUILD_DIR};--target;tarnel")
  execute_process(COMMAND ${step} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "sanitizer build step failed: ${step}\n${out}")
  endif()
endforeach()

file(REMOVE_RECURSE "${BUILD_DIR}/soak-data")
set(ENV{ASAN_OPTIONS} "halt_on_error=1:detect_leaks=1")
set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
execute_process(
  COMMAND "${BUILD_DIR}/tarnel" --headless --seed 5 --data-dir "${BUILD_DIR}/soak-data" --autoplay ${TURNS}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
string(REGEX MATCHALL "[^\n]*(runtime error|AddressSanitizer|LeakSanitizer|autoplay)[^\n]*" report "${err}")
string(REPLACE ";" "\n" report "${report}")
if(NOT status EQUAL 0 OR err MATCHES "runtime error")
  message(FATAL_ERROR "the sanitized soak failed (status ${status}):\n${report}")
endif()
message(STATUS "${report}")
