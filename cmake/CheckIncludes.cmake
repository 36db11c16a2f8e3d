# cmake -D TOPS=<folder>|... -D PRIVATE=<header>|... -D FILES=<list> -D STAMP=<file>
#       -P CheckIncludes.cmake
# Fails, naming each, on an include that the compiler would look for beside the file that has it,
# and on one of a layer's own headers, named PRIVATE, outside its folder but in tests.
# The list holds one path on each line, from the project's top, where this runs.

# The line of the file's text at which the part of the text stands.
function(line_of variable text part)
  string(FIND "${text}" "${part}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  set(${variable} ${line} PARENT_SCOPE)
endfunction()

file(STRINGS ${FILES} files)
string(REPLACE "|" ";" private "${PRIVATE}")
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(include IN LISTS includes)
    if(NOT include MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)")
      continue()
    endif()
    set(quoted ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    get_filename_component(folder "${path}" DIRECTORY)
    list(FIND private "${path}" own)
    if(path MATCHES "(^|/)\\.\\.?(/|$)")
      set(fault "a path with . or .. can lead past the layers")
    elseif(quoted STREQUAL "\"" AND NOT path MATCHES "^(${TOPS})/")
      set(fault "a quoted include must name its file from the project's top")
    elseif(NOT own EQUAL -1 AND NOT file MATCHES "^tests/" AND
           NOT file MATCHES "^${folder}/[^/]*$")
      set(fault "the header is its layer's own, for the sources beside it")
    else()
      continue()
    endif()
    file(READ ${file} text)
    line_of(line "${text}" "${include}")
    string(APPEND faults "${file}:${line}: ${include}: ${fault}\n")
  endforeach()
endforeach()

if(faults)
  message(NOTICE "${faults}")
  message(FATAL_ERROR "These includes get past the layers' fence.")
endif()
file(TOUCH ${STAMP})
