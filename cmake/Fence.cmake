# The layers' fence. A layer sees the headers of the layers below it and of none above
# (vorpin_headers); two checks, part of the build, close the ways around that.

# An include found beside the file that has it bypasses the include folders: refuse one with "." or
# ".." in its path, and a quoted one that does not start at the project's top. A layer's own
# headers (vorpin_layer_headers) are on the path of those who link it: refuse them outside its
# folder, but in tests.
set(fence_folders core cli editor keyd arprules tests)
set(fence_patterns "")
foreach(folder IN LISTS fence_folders)
  foreach(suffix IN ITEMS h c cpp)
    list(APPEND fence_patterns ${PROJECT_SOURCE_DIR}/${folder}/*.${suffix})
  endforeach()
endforeach()
file(GLOB_RECURSE fence_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${fence_patterns})
# Generated board code, and the stand-ins that let the tests compile it, follow the board's rules.
list(FILTER fence_files EXCLUDE REGEX "^tests/(golden|samples/stubs)/")
list(JOIN fence_folders "|" fence_tops)
list(JOIN fence_files "\n" fence_list)
get_property(fence_private GLOBAL PROPERTY vorpin_private_headers)
list(JOIN fence_private "|" fence_private)
file(GENERATE OUTPUT include_paths.files CONTENT "${fence_list}\n")
add_custom_command(
  OUTPUT include_paths.checked
  COMMAND ${CMAKE_COMMAND} -D "TOPS=${fence_tops}" -D "PRIVATE=${fence_private}"
          -D FILES=${CMAKE_CURRENT_BINARY_DIR}/include_paths.files
          -D STAMP=${CMAKE_CURRENT_BINARY_DIR}/include_paths.checked
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake
  DEPENDS ${fence_files} ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Checking the include paths"
  VERBATIM)
add_custom_target(include_paths ALL DEPENDS include_paths.checked)

# Each header of a layer compiled alone (vorpin_layer_headers), so that a wrong-way include in a
# header that no source of its own layer includes fails as well.
if(CMAKE_VERIFY_INTERFACE_HEADER_SETS)
  add_custom_target(headers_alone ALL)
  add_dependencies(headers_alone all_verify_interface_header_sets)
endif()
