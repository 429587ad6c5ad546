# sentinel_pack_archive(TARGET ARCHIVE MANIFEST_CONTENT OUTPUTS...)
# Writes the manifest (only when its text changes, so nothing is repacked needlessly) and
# packs ARCHIVE with the kit's ksdb tool from it; the target hangs on game_data.
function(sentinel_pack_archive target archive manifest_content)
  set(outputs ${ARGN})
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${manifest_content}" @ONLY)
  if(TARGET ksdb)
    add_custom_command(
      OUTPUT ${archive}
      COMMAND ksdb create ${archive} ${manifest}
      DEPENDS ${outputs} ${manifest} ksdb
      COMMENT "Packing ${archive}"
      VERBATIM)
    add_custom_target(${target} DEPENDS ${archive})
  else()
    message(STATUS "${target}: the ksdb tool is not there yet; building the records without the archive")
    add_custom_target(${target} DEPENDS ${outputs})
  endif()
  add_dependencies(game_data ${target})
endfunction()

# Reads a list of record names (one a line; blank lines and '#' comments skipped).
function(sentinel_read_names file out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines)
  set(names)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    list(APPEND names "${line}")
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()
