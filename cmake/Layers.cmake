# The layers of the program's libraries, checked when the build is configured: a library links
# only libraries of a lower layer, so no include can run upward or sideways (a folder sees the
# headers of what it links, and nothing else). The windows' models (models/, layers 1 and 2)
# stand below the toolkit (ui/dialog, layer 3). Window folders share layer 6 and never stand on
# one another; what several windows share goes into ui/shared (layer 5). Libraries marked
# "no Qt" link no Qt module. A new library gets its row here (README, "Folders").
set(POTERIMA_LAYERS
  # library          layer  no Qt
  "pricing           0      no-qt"
  "pricing_portable_series 0 no-qt"
  "platform          0      no-qt"
  "strings           0      no-qt"
  "book              1      no-qt"
  "history           1      no-qt"
  "sqlite_amalgamation 0    no-qt"
  "display_rounding  1      no-qt"
  "sheet_text        1      no-qt"
  "price_table       2      no-qt"
  "compare_rows      2      no-qt"
  "ui_dialog         3"
  "res               4"
  "ui_shared         5"
  "ui_graphs         6"
  "ui_table          6"
  "ui_compare        6"
  "ui_history        6"
  "ui_main           7"
  "app_shell         8"
)

function(poterima_check_layers)
  foreach(row IN LISTS POTERIMA_LAYERS)
    string(REGEX MATCHALL "[^ ]+" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 1 layer)
    set(layer_of_${name} ${layer})
    list(LENGTH fields count)
    set(no_qt_${name} FALSE)
    if(count GREATER 2)
      set(no_qt_${name} TRUE)
    endif()
  endforeach()
  foreach(row IN LISTS POTERIMA_LAYERS)
    string(REGEX MATCHALL "[^ ]+" fields "${row}")
    list(GET fields 0 name)
    if(NOT TARGET ${name})
      continue()
    endif()
    get_target_property(links ${name} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^Qt6::" AND no_qt_${name})
        message(FATAL_ERROR "layers: ${name} has no Qt but links ${link}")
      endif()
      if(DEFINED layer_of_${link} AND NOT layer_of_${link} LESS layer_of_${name})
        message(FATAL_ERROR "layers: ${name} (layer ${layer_of_${name}}) links ${link} "
                            "(layer ${layer_of_${link}}); a library links only lower layers")
      endif()
    endforeach()
  endforeach()
  # Every library of the program's folders (those added so far: not the tests, benchmarks or
  # fuzzer) has a row.
  get_property(folders DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY" AND NOT DEFINED layer_of_${target})
        message(FATAL_ERROR "layers: library ${target} of ${folder} has no row in "
                            "cmake/Layers.cmake")
      endif()
    endforeach()
  endforeach()
endfunction()
