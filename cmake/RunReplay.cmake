# Plays SCRIPT through the runner at SIM with --record, from the seed named in
# the replay file beside the script; the recorded replay must equal that file,
# and --replay of it must print the very transcript of the recorded run.
string(REGEX REPLACE "\\.script$" ".replay" expected_file "${SCRIPT}")
file(STRINGS "${expected_file}" header LIMIT_COUNT 1)
if(NOT header MATCHES "^zarvok-replay 1 seed ([0-9]+)$")
    message(FATAL_ERROR "${expected_file}: no seed in '${header}'")
endif()
set(recorded_file "${CMAKE_CURRENT_BINARY_DIR}/recorded.replay")
execute_process(COMMAND "${SIM}" --seed ${CMAKE_MATCH_1} --record "${recorded_file}" "${SCRIPT}"
                OUTPUT_VARIABLE original RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zarvok-sim --record exited with ${status}")
endif()
file(READ "${expected_file}" expected)
file(READ "${recorded_file}" recorded)
if(NOT recorded STREQUAL expected)
    message(FATAL_ERROR "recorded replay differs: diff ${expected_file} ${recorded_file}")
endif()
execute_process(COMMAND "${SIM}" --replay "${recorded_file}" OUTPUT_VARIABLE replayed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zarvok-sim --replay exited with ${status}")
endif()
if(NOT replayed STREQUAL original)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/original.transcript" "${original}")
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/replayed.transcript" "${replayed}")
    message(FATAL_ERROR "the replay's transcript differs: diff ${CMAKE_CURRENT_BINARY_DIR}/original.transcript "
                        "${CMAKE_CURRENT_BINARY_DIR}/replayed.transcript")
endif()
