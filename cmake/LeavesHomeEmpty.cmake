# cmake -DPROGRAM=<test executable> -DHOME_DIR=<folder> -P LeavesHomeEmpty.cmake
# Runs a test executable in a fresh, empty home without XDG folders set and
# fails when the run fails or leaves anything in that home.
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME --unset=XDG_CACHE_HOME
          HOME=${HOME_DIR} ${PROGRAM}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true ${HOME_DIR}/*)
file(REMOVE_RECURSE ${HOME_DIR})
if(left)
  message(FATAL_ERROR "${PROGRAM} wrote into the home it was started in: ${left}")
endif()
