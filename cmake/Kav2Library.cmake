# kav2_library(<name> DEPS <targets...>)
# Every folder under src/ is one static library made of the sources in that folder
# (sub-folders included); its public headers are reached as "<folder>/Header.h". The global
# property KAV2_LIBRARIES lists the program's libraries.
function(kav2_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY KAV2_LIBRARIES ${name})
endfunction()

# kav2_test_folder(<folder> DEPS <targets...>)
# tests/<folder>/*_test.cpp make one test program run offscreen;
# tests/<folder>/*_gltest.cpp make one that needs a real display with OpenGL (run under Xvfb);
# tests/<folder>/*_wmtest.cpp make one run on a private X server with a window manager;
# DESKTOP gives that desktop's screen size and the height of a task bar along its bottom edge
# (for example DESKTOP 1024x768 30; by default 1280x1024 without a task bar).
function(kav2_test_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS;DESKTOP" ${ARGN})
  # Per kind: the file ending, the program's suffix and the tests' properties.
  set(kinds test gltest wmtest)
  set(test_properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  set(gltest_properties RESOURCE_LOCK x_display)
  # A desktop test that waits for a window in vain ends within its time instead of holding the suite.
  # The desktop's size and task bar travel in the one variable that asks for the desktop.
  set(desktop openbox)
  if(ARG_DESKTOP)
    list(JOIN ARG_DESKTOP "," size_and_task_bar)
    set(desktop "openbox,${size_and_task_bar}")
  endif()
  # One variable only: the test discovery splits a list of them into properties of their own, which
  # took the time limit with it. Mesa's software OpenGL comes from the test runner's environment.
  set(wmtest_properties ENVIRONMENT "KAV2_TEST_DESKTOP=${desktop}" TIMEOUT 240)
  foreach(kind ${kinds})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_${kind}.cpp)
    if(sources)
      set(program ${folder}_${kind}s)
      add_executable(${program} ${sources})
      target_link_libraries(${program} PRIVATE test_support ${ARG_DEPS})
      gtest_discover_tests(${program}
        PROPERTIES LABELS ${folder} ${${kind}_properties} DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
endfunction()
