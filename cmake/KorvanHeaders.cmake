# korvan_headers(<target> [PREFIX <dir>] PUBLIC <header>... [INTERNAL <header>...])
#
# Gives a library an include root of its own in the build tree that holds links to the named
# headers of the current source folder, as "<dir>/<header>" (<dir> defaults to the target's
# name). Consumers of <target> see its PUBLIC headers and nothing else of the source tree. The
# INTERNAL headers are visible to the target itself and to whatever links <target>_internals
# (its tests).
function(korvan_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "PUBLIC;INTERNAL")
  if(NOT arg_PREFIX)
    set(arg_PREFIX ${target})
  endif()
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${target})
  foreach(scope IN ITEMS PUBLIC INTERNAL)
    file(MAKE_DIRECTORY ${root}/${scope}/${arg_PREFIX})
    foreach(header IN LISTS arg_${scope})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${scope}/${arg_PREFIX}/${header}
           SYMBOLIC)
    endforeach()
  endforeach()
  # A header-only library has no sources of its own to see its headers: its consumers alone do.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root}/PUBLIC)
  else()
    target_include_directories(${target} PUBLIC ${root}/PUBLIC)
  endif()
  if(arg_INTERNAL)
    add_library(${target}_internals INTERFACE)
    target_include_directories(${target}_internals INTERFACE ${root}/INTERNAL)
    target_link_libraries(${target} PRIVATE ${target}_internals)
  endif()
endfunction()
