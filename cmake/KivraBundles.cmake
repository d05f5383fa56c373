# kivra_pack_bundles(OUT_VAR SOURCE_PARENT OUT_DIR SUFFIX LABEL): every folder below
# SOURCE_PARENT is packed by kivra-bundle at build time into OUT_DIR/<folder name><SUFFIX>
# (its id is the folder's name); OUT_VAR lists the packed files.
function(kivra_pack_bundles out_var source_parent out_dir suffix label)
  file(GLOB _sources LIST_DIRECTORIES true "${source_parent}/*")
  set(_outs "")
  foreach(_src IN LISTS _sources)
    if(IS_DIRECTORY "${_src}")
      get_filename_component(_id "${_src}" NAME)
      file(GLOB_RECURSE _files CONFIGURE_DEPENDS "${_src}/*")
      set(_out "${out_dir}/${_id}${suffix}")
      add_custom_command(OUTPUT "${_out}" COMMAND kivra-bundle pack "${_src}" "${_out}" DEPENDS kivra-bundle ${_files}
                         COMMENT "Packing the ${label} ${_id}")
      list(APPEND _outs "${_out}")
    endif()
  endforeach()
  set(${out_var} "${_outs}" PARENT_SCOPE)
endfunction()
