# The layers of the program, lowest first. Dependencies point down only: a folder may include
# headers and link libraries of its own layer and of the layers before it, never of a layer after
# it. The window folders never reach the database directly: what they show comes through the
# layers between. The layers of one parent folder (report/..., dialogs/...) follow each other,
# so that a folder is one layer (the layer test checks it).
#
# CMake adds the folders in this order (so a library's dependencies are known when it is
# defined), and the layer test (cmake/CheckLayers.cmake) checks every #include against it.
#
# Each window folder is a layer of its own: a window library links and includes only the window
# folders before it. Where a lower one must open a higher one's dialog, it declares a slot
# (windowbase/ItemDialogs.h) that the program fills at start-up.
set(VARDOLIN_WINDOW_FOLDERS
    windowbase controls shell report/framework report/labelview report/analysis report/output report/documents
    dialogs/maintenance dialogs/editing dialogs/settings frame)
# One entry per layer; folders of one layer are joined by '|'.
set(VARDOLIN_LAYERS
    platform util database settings reference labeloptions food person label nutritionpanel app importexport xml
    ${VARDOLIN_WINDOW_FOLDERS} main)

# Every folder, in layer order.
set(VARDOLIN_FOLDERS)
foreach(_layer IN LISTS VARDOLIN_LAYERS)
  string(REPLACE "|" ";" _folders "${_layer}")
  list(APPEND VARDOLIN_FOLDERS ${_folders})
endforeach()
unset(_layer)
unset(_folders)

# vardolin_layer_of(<folder> <out>): the folder's layer number (0 = platform), or -1 when the
# folder is in no layer.
function(vardolin_layer_of folder out)
  set(rank 0)
  foreach(layer IN LISTS VARDOLIN_LAYERS)
    string(REPLACE "|" ";" folders "${layer}")
    if(folder IN_LIST folders)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()
