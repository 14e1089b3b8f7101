# Runs the content checker on a copy of the shipped content with a fixture
# folder laid over it; prints the checker's output and fails when the checker
# passes (the fixture is meant to be caught).
#   cmake -DCHECKER=... -DCONTENT=... -DOVERLAY=... -DWORK=... -P skeleton-check-overlay.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}")
# copy_directory always overwrites (file(COPY) skips files with equal timestamps)
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_directory "${OVERLAY}" "${WORK}")
execute_process(COMMAND "${CHECKER}" check "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
file(REMOVE_RECURSE "${WORK}")
if(status EQUAL 0)
  message(FATAL_ERROR "the checker passed content it should refuse")
endif()
