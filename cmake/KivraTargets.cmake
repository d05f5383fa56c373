# One static library per layer. Sources are picked up from the layer's folder so that
# adding a class is adding its header and source pair.
function(kivra_layer name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    set(_src "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/platform" "${CMAKE_SOURCE_DIR}")
  target_compile_features(${name} PUBLIC cxx_std_20)
endfunction()

# Component types register themselves from static initialisers next to their classes;
# whole-archive linking keeps those objects in every executable.
function(kivra_link_layers target)
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${ARGN} "-Wl,--no-whole-archive" ${ARGN})
endfunction()

set(KIVRA_ALL_LAYERS kivra_engine kivra_track kivra_services kivra_framework kivra_online
    kivra_monetization kivra_builder kivra_screens kivra_assets)
