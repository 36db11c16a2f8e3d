# The few kinds of target that the project has. A folder's sources are all its .cpp files.

# vorpin_sources(<variable> <folder>...)
function(vorpin_sources variable)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# vorpin_headers(<target> <PUBLIC|PRIVATE> <folder>)
# Gives the target the headers of one folder, named from the project's top as the includes spell it,
# through a folder that holds nothing else. No target sees headers that it is not given this way or
# by the targets that it links, so an include that points the wrong way does not build.
function(vorpin_headers target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# vorpin_layer_headers(<target> <folder> [PRIVATE <header>...])
# Gives a layer's library the headers of its folder, as vorpin_headers does, and declares them as the
# library's header set. Settings.cmake has each header of the set compiled alone with no more than
# the library gives those who link it, so that a header that reaches into a layer that the library
# may not use fails to build even where no source includes it. The headers named PRIVATE are for
# the layer's own sources, and are left out of the set: they include what it keeps to itself. The
# check of the include paths (Fence.cmake) refuses them in the sources of other folders but tests.
function(vorpin_layer_headers target folder)
  cmake_parse_arguments(arg "" "" "PRIVATE" ${ARGN})
  vorpin_headers(${target} PUBLIC ${folder})
  list(TRANSFORM arg_PRIVATE PREPEND ${folder}/ OUTPUT_VARIABLE own)
  set_property(GLOBAL APPEND PROPERTY vorpin_private_headers ${own})
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  if(arg_PRIVATE)
    list(REMOVE_ITEM headers ${arg_PRIVATE})
  endif()
  list(TRANSFORM headers PREPEND ${root}/${folder}/)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${root} FILES ${headers})
endfunction()

# vorpin_library(<name> FOLDERS <folder>... [EXCEPT <source>...] [LINK <target>...])
# The sources named EXCEPT, by their paths from the first folder, belong to another library.
function(vorpin_library name)
  cmake_parse_arguments(arg "" "" "FOLDERS;EXCEPT;LINK" ${ARGN})
  vorpin_sources(sources ${arg_FOLDERS})
  if(arg_EXCEPT)
    list(GET arg_FOLDERS 0 first)
    get_filename_component(first ${first} ABSOLUTE)
    list(TRANSFORM arg_EXCEPT PREPEND ${first}/)
    list(REMOVE_ITEM sources ${arg_EXCEPT})
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${arg_LINK})
endfunction()

# vorpin_test(<name> FOLDERS <folder>... [LINK <target>...] [RUNS <program target>...])
# One GoogleTest program; CTest sees each of its cases as "<name>.<suite>.<case>".
function(vorpin_test name)
  cmake_parse_arguments(arg "" "" "FOLDERS;LINK;RUNS" ${ARGN})
  vorpin_sources(sources ${arg_FOLDERS})
  add_executable(${name}_test ${sources})
  set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name}_test PRIVATE ${arg_LINK} test_support GTest::gmock_main)
  # Optimising test code takes longer than it saves.
  target_compile_options(${name}_test PRIVATE -O0)
  if(arg_RUNS)
    add_dependencies(${name}_test ${arg_RUNS})
  endif()
  gtest_discover_tests(${name}_test TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# vorpin_bench(<name> <source> [LINK <target>...] [RUNS <program target>...])
# A program that scripts/bench runs.
function(vorpin_bench name source)
  cmake_parse_arguments(arg "" "" "LINK;RUNS" ${ARGN})
  add_executable(${name}_bench ${source})
  set_target_properties(${name}_bench PROPERTIES OUTPUT_NAME ${name}
                        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_link_libraries(${name}_bench PRIVATE ${arg_LINK} test_support)
  if(arg_RUNS)
    add_dependencies(${name}_bench ${arg_RUNS})
  endif()
endfunction()
