# Helpers that let each folder add itself without editing the files above it.

# Adds every direct subfolder of DIR that holds a CMakeLists.txt, in name order.
function(hc_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# hc_gui_sources(target files...): adds GUI sources, only when the GUI is built.
function(hc_gui_sources target)
  if(HC_GUI)
    target_sources(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# hc_add_gtest(name SOURCES ... LIBS ... [GUI] [WINDOW_MANAGER] [SERIAL])
# One GoogleTest executable, its tests registered with CTest one by one.
# GUI tests carry the label "gui", get a wx application from gui_test_main and
# each run on an X display of their own (Xvfb), so they run beside one
# another; they are left out when the GUI is not built. WINDOW_MANAGER tests
# (GUI tests too) get a window manager on theirs. SERIAL tests run with no
# other test beside them: they close a pseudo-terminal and rely on its device
# name staying free, which another test opening one would take.
function(hc_add_gtest name)
  cmake_parse_arguments(T "GUI;WINDOW_MANAGER;SERIAL" "" "SOURCES;LIBS" ${ARGN})
  if(T_WINDOW_MANAGER)
    set(T_GUI TRUE)
    set(environment ENVIRONMENT HC_TEST_WINDOW_MANAGER=1)
  elseif(T_GUI)
    set(environment ENVIRONMENT HC_TEST_OWN_DISPLAY=1)
  endif()
  if(T_GUI AND NOT HC_GUI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE hc_gui_test_main)
    set(labels gui)
  else()
    target_link_libraries(${name} PRIVATE hc_unit_test_main)
    set(labels unit)
    set_property(GLOBAL APPEND PROPERTY HC_UNIT_TEST_PROGRAMS ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # Listing the tests of a sanitizer build on a busy machine can take more
    # than the default five seconds.
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS "${labels}" TIMEOUT 300 RUN_SERIAL ${T_SERIAL} ${environment})
endfunction()

# hc_add_benchmark(name SOURCES ... LIBS ...)
function(hc_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT HC_BENCH)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
