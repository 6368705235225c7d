# The layer test: cmake -DVARDOLIN_SOURCE_DIR=<root> -P cmake/CheckLayers.cmake
#
# Reads every #include of src/, tests/ and bench/ and fails when the layers of one parent folder
# (report/...) do not follow each other in cmake/Layers.cmake, when a file includes a header of a
# layer above its own, when a file of a window folder under src/ includes
# database/ or opens or holds a connection (names daxLayer:: or asks the application for its
# connection outside a comment), when a file under src/ outside app/, frame/ and main/ asks
# CTARQApp::GetApp() for the application, or when a file under src/ includes the tests' support.
# Tests follow the layer of their library; tests/support serves every library, so it may include
# any layer below main; bench/ and tests/fuzz/ stand with main. Includes that name no layer folder
# (Qt, the standard library, a header beside the file) are not checked.
cmake_minimum_required(VERSION 3.25)
if(NOT VARDOLIN_SOURCE_DIR)
  message(FATAL_ERROR "Set VARDOLIN_SOURCE_DIR to the project's root folder.")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Longest folders first, so that "report/output/x.h" finds report/output, not a shorter prefix.
set(folders ${VARDOLIN_FOLDERS})
list(SORT folders COMPARE STRING ORDER DESCENDING)
list(LENGTH VARDOLIN_LAYERS layer_count)
math(EXPR main_layer "${layer_count} - 1")
math(EXPR support_layer "${layer_count} - 2")

# The layer folder a path inside src/ or tests/ (or an include path) starts with, or "".
function(folder_of path out)
  foreach(folder IN LISTS folders)
    if(path MATCHES "^${folder}/")
      set(${out} ${folder} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(faults)
# A folder is a layer: the layers of one parent folder (report/...) follow each other, so that no
# other folder stands between them and the order of the folders is the order of the layers.
set(previous_parent "")
set(closed_parents)
foreach(folder IN LISTS VARDOLIN_FOLDERS)
  set(parent "")
  if(folder MATCHES "^([^/]+)/")
    set(parent ${CMAKE_MATCH_1})
  endif()
  if(NOT parent STREQUAL previous_parent)
    if(NOT parent STREQUAL "" AND parent IN_LIST closed_parents)
      list(APPEND faults "cmake/Layers.cmake: ${folder} stands apart from the other layers of ${parent}/")
    endif()
    list(APPEND closed_parents ${previous_parent})
    set(previous_parent ${parent})
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${VARDOLIN_SOURCE_DIR}
     ${VARDOLIN_SOURCE_DIR}/src/*.h ${VARDOLIN_SOURCE_DIR}/src/*.cpp
     ${VARDOLIN_SOURCE_DIR}/tests/*.h ${VARDOLIN_SOURCE_DIR}/tests/*.cpp
     ${VARDOLIN_SOURCE_DIR}/bench/*.h ${VARDOLIN_SOURCE_DIR}/bench/*.cpp)
foreach(file IN LISTS files)
  # The file's own folder and layer.
  set(own "")
  set(window FALSE)
  if(file MATCHES "^(bench|tests/fuzz)/")
    set(own bench)
    set(layer ${main_layer})
  elseif(file MATCHES "^tests/support/")
    set(own tests/support)
    set(layer ${support_layer})
  elseif(file MATCHES "^(src|tests)/(.*)$")
    set(root ${CMAKE_MATCH_1})
    folder_of("${CMAKE_MATCH_2}" own)
    if(own STREQUAL "")
      list(APPEND faults "${file}: its folder is in no layer (add it to cmake/Layers.cmake)")
      continue()
    endif()
    vardolin_layer_of(${own} layer)
    if(root STREQUAL "src" AND own IN_LIST VARDOLIN_WINDOW_FOLDERS)
      set(window TRUE)
    endif()
  endif()

  # Windows reach the database only through the services of app/ and importexport/: a window
  # file never holds a connection of the data-access layer nor asks the application for one.
  if(window)
    file(STRINGS ${VARDOLIN_SOURCE_DIR}/${file} uses REGEX "daxLayer::|(Open|Get)DatabaseConnection")
    foreach(line IN LISTS uses)
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REGEX MATCH "daxLayer::[A-Za-z_]*|(Open|Get)DatabaseConnection" use "${code}")
      if(use)
        list(APPEND faults "${file}: a window folder reaches a database connection (${use}), which only the services of app/ and importexport/ may")
      endif()
    endforeach()
  endif()

  # Below the frame the application is reached through its answers by subject (util::Product()
  # and its siblings, windowbase::WindowState()) alone; the
  # application class itself is asked for only where it lives (app/) and where it is made
  # (frame/, main/).
  if(file MATCHES "^src/" AND NOT own MATCHES "^(app|frame|main)$")
    file(STRINGS ${VARDOLIN_SOURCE_DIR}/${file} asks REGEX "GetApp\\(")
    foreach(line IN LISTS asks)
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "(^|[^A-Za-z_])GetApp\\(")
        list(APPEND faults "${file}: asks CTARQApp::GetApp() for the application, which below the frame is reached through its answers (util::Product() and its siblings)")
      endif()
    endforeach()
  endif()

  file(STRINGS ${VARDOLIN_SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    if(header MATCHES "^support/")
      if(file MATCHES "^src/")
        list(APPEND faults "${file}: includes the tests' ${header}")
      endif()
      continue()
    endif()
    folder_of("${header}" target)
    if(target STREQUAL "")
      continue()
    endif()
    vardolin_layer_of(${target} target_layer)
    if(target_layer GREATER layer)
      list(APPEND faults "${file}: includes ${header}, of the layer of ${target}, above its own (${own})")
    elseif(window AND target STREQUAL "database")
      list(APPEND faults "${file}: a window folder includes ${header}, but windows reach the database only through the layers below")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} include(s) or connection(s) break the layer order:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "Layer order kept by the includes of ${count} files.")
