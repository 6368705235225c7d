# The layers of the program, lowest first. Dependencies point down only: a folder may include
# headers and link libraries of its own layer and of the layers before it, never of a layer after
# it. The window folders share one layer and never reach the database directly: what they show
# comes through the layers between. A folder joins the build once it has a CMakeLists.txt, so
# folders that do not exist yet are listed already.
#
# CMake adds the folders in this order (so a library's dependencies are known when it is
# defined), and the layer test (cmake/CheckLayers.cmake) checks every #include against it.
set(VARDOLIN_WINDOW_FOLDERS
    windowbase controls shell labelview report/framework report/analysis report/documents report/output dialogs/editing
    dialogs/maintenance dialogs/settings)
list(JOIN VARDOLIN_WINDOW_FOLDERS "|" _vardolin_window_layer)
# One entry per layer; folders of one layer are joined by '|'.
set(VARDOLIN_LAYERS
    platform util database settings reference labeloptions food person label nutritionpanel app importexport xml
    "${_vardolin_window_layer}" main)
unset(_vardolin_window_layer)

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
