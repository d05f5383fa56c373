# One static library per layer. Sources are picked up from the layer's folder so that
# adding a class is adding its header and source pair.
#
# The layer rule is enforced here: a layer's headers are reachable only through its own
# include root, a folder in the build tree that holds nothing but a link to the layer's
# sources under the layer's include name ("engine", "framework", ...). A target sees the
# include roots of itself and of the layers it links, and layers link only the layers
# below them, so a header of a higher or sibling layer is simply not found.
set(KIVRA_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/include")

# kivra_layer(target dir include_name): the layer's library from the sources in dir.
function(kivra_layer name dir include_name)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    set(_src "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${_src})
  set(_root "${KIVRA_INCLUDE_ROOT}/${name}")
  file(MAKE_DIRECTORY "${_root}")
  if(NOT EXISTS "${_root}/${include_name}")
    file(CREATE_LINK "${dir}" "${_root}/${include_name}" SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC "${_root}")
  target_compile_features(${name} PUBLIC cxx_std_20)
endfunction()

# Component types register themselves from static initialisers next to their classes;
# whole-archive linking keeps those objects in every executable.
function(kivra_link_layers target)
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${ARGN} "-Wl,--no-whole-archive" ${ARGN})
endfunction()

set(KIVRA_ALL_LAYERS kivra_engine kivra_track kivra_services kivra_framework kivra_online
    kivra_monetization kivra_builder kivra_screens kivra_assets)
