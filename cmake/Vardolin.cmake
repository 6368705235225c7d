# vardolin_library(<name> [DEPENDS ...])
# One static library per subsystem folder, named vardolin_<name>, built from every .cpp of the
# folder and its subfolders.
function(vardolin_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(vardolin_${name} STATIC ${sources})
  target_include_directories(vardolin_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vardolin_${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(vardolin_${name} PROPERTIES AUTOMOC ON)
endfunction()

# vardolin_test(<library> [DEPENDS ...])
# One test executable per library folder, built from every .cpp of the test folder; its tests
# carry the library's label.
function(vardolin_test lib)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(exe test_${lib})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE vardolin_${lib} vardolin_testsupport ${ARG_DEPENDS}
                        GTest::gtest GTest::gmock)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${exe}
    PROPERTIES LABELS ${lib} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARDOLIN_DATA_DIR=${VARDOLIN_DATA_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds the listed subfolders that exist (a folder joins the build once it has a CMakeLists.txt).
macro(vardolin_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
