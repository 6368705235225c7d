# vardolin_library(<name> SOURCES ... DEPENDS ...)
# One static library per subsystem folder, named vardolin_<name>.
function(vardolin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(vardolin_${name} STATIC ${ARG_SOURCES})
  target_include_directories(vardolin_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vardolin_${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(vardolin_${name} PROPERTIES AUTOMOC ON)
endfunction()

# vardolin_test(<library> SOURCES ... [DEPENDS ...])
# One test executable per library folder; its tests carry the library's label.
function(vardolin_test lib)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  set(exe test_${lib})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE vardolin_${lib} vardolin_testsupport ${ARG_DEPENDS}
                        GTest::gtest GTest::gmock)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${exe}
    PROPERTIES LABELS ${lib} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARDOLIN_DATA_DIR=${VARDOLIN_DATA_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
