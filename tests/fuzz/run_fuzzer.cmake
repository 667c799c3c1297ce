# Runs one fuzz target for SECONDS over a fresh corpus grown from the SEEDS folders (which it
# only reads). Fails on a crash, a sanitizer report or a property that does not hold.
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=8192 -timeout=20
                        -rss_limit_mb=2560 -print_final_stats=1 ${CORPUS} ${SEEDS}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}):\n${out}${err}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${err}")
message(STATUS "${FUZZER}: ${runs}")
