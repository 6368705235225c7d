include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
include(CheckLinkerFlag)

# vardolin_choose_linker(): links with VARDOLIN_LINKER; "auto" takes the first of mold and lld
# that the compiler can use and otherwise keeps its own linker.
function(vardolin_choose_linker)
  set(choice ${VARDOLIN_LINKER})
  if(choice STREQUAL "auto")
    set(choice default)
    foreach(candidate mold lld)
      check_linker_flag(CXX -fuse-ld=${candidate} VARDOLIN_LINKER_${candidate}_WORKS)
      if(VARDOLIN_LINKER_${candidate}_WORKS)
        set(choice ${candidate})
        break()
      endif()
    endforeach()
  endif()
  if(NOT choice STREQUAL "default")
    message(STATUS "Linker: ${choice}")
    add_link_options(-fuse-ld=${choice})
  endif()
endfunction()

# _vardolin_check_depends(<what> <folder> <layer> <deps...>)
# Refuses, at configure time, a dependency on a library of a higher layer (not yet defined, as
# folders are added lowest first) and a window library that links the database library.
function(_vardolin_check_depends what folder layer)
  foreach(dep ${ARGN})
    if(NOT dep MATCHES "^vardolin_")
      continue()
    endif()
    get_property(dep_layer GLOBAL PROPERTY VARDOLIN_LAYER_OF_${dep})
    if("${dep_layer}" STREQUAL "" OR dep_layer GREATER layer)
      message(FATAL_ERROR "${what} (${folder}) may not depend on ${dep}: it is no library of its own or a lower layer "
                          "(see cmake/Layers.cmake)")
    endif()
    if(dep STREQUAL "vardolin_database" AND folder IN_LIST VARDOLIN_WINDOW_FOLDERS)
      message(FATAL_ERROR "${what} (${folder}) is a window library and may not depend on ${dep}")
    endif()
  endforeach()
endfunction()

# vardolin_library(<name> [DEPENDS ...] [EXCEPT ...])
# One static library per subsystem folder, named vardolin_<name>, built from every .cpp of the
# folder and its subfolders but those EXCEPT names (paths below the folder: a library of their
# own that the folder's CMakeLists.txt makes with vardolin_part_library). DEPENDS names what the
# folder's own files use, nothing more.
function(vardolin_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCEPT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(except IN LISTS ARG_EXCEPT)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${except})
  endforeach()
  # The moc step (CMake 3.25) does not run again when the glob brings a new source, so a new
  # Q_OBJECT class would not link in an existing build folder. The list of sources, written
  # only when it changes and read as a list file, is among the moc step's inputs: a changed
  # list runs it again.
  string(REPLACE ";" "\n# " listed "${sources}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vardolin_${name}_sources.cmake CONTENT "# ${listed}\n")
  include(${CMAKE_CURRENT_BINARY_DIR}/vardolin_${name}_sources.cmake)
  _vardolin_folder_library(${name} "${sources}" "${ARG_DEPENDS}")
endfunction()

# vardolin_part_library(<name> SOURCES ... [DEPENDS ...])
# A second static library of a folder, vardolin_<name>, of the files its vardolin_library leaves
# out (EXCEPT), in the folder's layer: for files that programs linking the folder's library must
# not get with it (the drawing of platform/, which needs Qt Gui).
function(vardolin_part_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  _vardolin_folder_library(${name} "${ARG_SOURCES}" "${ARG_DEPENDS}")
endfunction()

# _vardolin_folder_library(<name> <sources> <depends>)
# The static library vardolin_<name> of the current folder, in the folder's layer, from the
# sources, linking the dependencies (checked against the layers) and built in units.
function(_vardolin_folder_library name sources depends)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  vardolin_layer_of(${folder} layer)
  if(layer LESS 0)
    message(FATAL_ERROR "src/${folder} is in no layer: add it to VARDOLIN_LAYERS in cmake/Layers.cmake")
  endif()
  _vardolin_check_depends(vardolin_${name} ${folder} ${layer} ${depends})
  set_property(GLOBAL PROPERTY VARDOLIN_LAYER_OF_vardolin_${name} ${layer})
  add_library(vardolin_${name} STATIC ${sources})
  target_include_directories(vardolin_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vardolin_${name} PUBLIC ${depends})
  set_target_properties(vardolin_${name} PROPERTIES AUTOMOC ON)
  _vardolin_build_in_units(vardolin_${name})
endfunction()

# _vardolin_build_in_units(<target>)
# Libraries and test executables compile VARDOLIN_UNIT_FILES files (eight) to a unit (HACKING.md, "Build time and
# CI"): alone, each file spent most of its time parsing the same Qt, gtest and library headers.
# So the files of one target share their file-level names: a file may not define a name in its
# anonymous namespace that another file of the target defines too. A file that must compile
# alone sets SKIP_UNITY_BUILD_INCLUSION in the folder's CMakeLists.txt. In a unit, a type of a
# file's anonymous namespace no longer counts as the main file's, hence the option.
function(_vardolin_build_in_units target)
  # At the end of the folder's CMakeLists.txt: it may still add sources or mark one alone.
  # (A deferred call reads its arguments when it runs, hence the name written in now.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _vardolin_units [[${target}]])")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# _vardolin_units(<target>)
# Writes the target's units of VARDOLIN_UNIT_FILES source files (in the order of its sources, leaving out
# those marked SKIP_UNITY_BUILD_INCLUSION or with definitions or options of their own) and
# builds them in place of the files. A unit names its files by their path below the source
# root, not by an absolute path as CMake's own unity build does: the unit then reads the same
# in every checkout, and the shared compiler cache (base_dir) serves a fresh clone in another
# folder.
function(_vardolin_units target)
  get_target_property(sources ${target} SOURCES)
  set(included "")
  foreach(source IN LISTS sources)
    # A file with definitions or options of its own compiles alone: a unit would drop them.
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    if(source MATCHES "\\.cpp$" AND NOT (alone OR definitions OR options))
      list(APPEND included ${source})
    endif()
  endforeach()
  list(LENGTH included count)
  set(units "")
  set(first 0)
  while(first LESS count)
    list(SUBLIST included ${first} ${VARDOLIN_UNIT_FILES} batch)
    set(text "")
    foreach(source IN LISTS batch)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    list(LENGTH units index)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_units/unit_${index}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "${text}")
    list(APPEND units ${unit})
    math(EXPR first "${first} + ${VARDOLIN_UNIT_FILES}")
  endwhile()
  if(units)
    set_source_files_properties(${included} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${units})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# vardolin_register_tests(<executable> <label>)
# The CTest entries of a gtest executable: one per test suite (cmake/GTestSuites.cmake), written
# after each link, the PostgreSQL half of a database suite apart; with VARDOLIN_TEST_PER_CASE,
# one per case. Each carries the label, runs on the offscreen platform and requires the guard of
# the user's files (tests/guard).
function(vardolin_register_tests exe label)
  set(env "QT_QPA_PLATFORM=offscreen;VARDOLIN_DATA_DIR=${VARDOLIN_DATA_DIR};${VARDOLIN_TEST_GUARD_ENVIRONMENT}")
  if(VARDOLIN_TEST_PER_CASE)
    gtest_discover_tests(${exe} PROPERTIES LABELS ${label} ENVIRONMENT "${env}"
                         FIXTURES_REQUIRED ${VARDOLIN_TEST_GUARD_FIXTURE} DISCOVERY_TIMEOUT 60)
    return()
  endif()
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites.cmake)
  string(REPLACE ";" "|" env_arg "${env}")
  add_custom_command(TARGET ${exe} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${exe}> -DOUT=${entries} -DLABEL=${label}
            "-DENVIRONMENT=${env_arg}" -DFIXTURES=${VARDOLIN_TEST_GUARD_FIXTURE}
            -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -DTIMEOUT=60
            -P ${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake)
  file(WRITE ${include_file}
       "if(EXISTS \"${entries}\")\n  include(\"${entries}\")\nelse()\n  add_test(${exe}_NOT_BUILT ${exe}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vardolin_test(<library> [DEPENDS ...])
# One test executable per library folder, built from every .cpp of the test folder; its tests
# carry the library's label (vardolin_register_tests). Extra DEPENDS follow the layer of the
# library under test.
function(vardolin_test lib)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_property(layer GLOBAL PROPERTY VARDOLIN_LAYER_OF_vardolin_${lib})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT "${layer}" STREQUAL "")
    _vardolin_check_depends(test_${lib} ${folder} ${layer} ${ARG_DEPENDS})
  endif()
  set(exe test_${lib})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE vardolin_${lib} vardolin_testsupport ${ARG_DEPENDS}
                        GTest::gtest GTest::gmock)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  _vardolin_build_in_units(${exe})
  vardolin_register_tests(${exe} ${lib})
endfunction()

# Adds the listed subfolders that exist (a folder joins the build once it has a CMakeLists.txt).
macro(vardolin_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
