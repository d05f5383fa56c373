# Copies seed files into one folder, each under a name made of its path (assets/scenes/menu.json
# becomes scenes_menu.json), so that files of the same name in different folders both stay.
string(REPLACE "|" ";" FILES "${FILES}")
foreach(f IN LISTS FILES)
  file(RELATIVE_PATH rel "${CMAKE_CURRENT_LIST_DIR}/.." "${f}")
  string(REPLACE "/" "_" flat "${rel}")
  configure_file("${f}" "${OUT}/${flat}" COPYONLY)
endforeach()
