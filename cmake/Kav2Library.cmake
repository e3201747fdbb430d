# kav2_library(<name> DEPS <targets...>)
# Every folder under src/ is one static library made of the sources in that folder
# (sub-folders included); its public headers are reached as "<folder>/Header.h".
function(kav2_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# kav2_test_folder(<folder> DEPS <targets...>)
# tests/<folder>/*_test.cpp make one test program run offscreen;
# tests/<folder>/*_gltest.cpp make one that needs a real display with OpenGL (run under Xvfb).
function(kav2_test_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB unit_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB gl_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_gltest.cpp)
  if(unit_sources)
    add_executable(${folder}_tests ${unit_sources})
    target_link_libraries(${folder}_tests PRIVATE test_support ${ARG_DEPS})
    gtest_discover_tests(${folder}_tests
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${folder}
      DISCOVERY_TIMEOUT 60)
  endif()
  if(gl_sources)
    add_executable(${folder}_gltests ${gl_sources})
    target_link_libraries(${folder}_gltests PRIVATE test_support ${ARG_DEPS})
    gtest_discover_tests(${folder}_gltests
      PROPERTIES LABELS ${folder} RESOURCE_LOCK x_display DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
