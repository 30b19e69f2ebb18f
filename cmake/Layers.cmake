# A layer's include root is a folder of the build tree that holds only a link to the layer's source
# folder, so `#include "<folder>/..."` works for the layer and for whoever links it, and no other
# layer's headers are reachable through it.

# tulip_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>)
function(tulip_include_root target scope folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# tulip_layer(<target> <folder> [EXCLUDE <file>...])
# A static library of every .cpp under <folder>, publishing <folder>'s include root.
function(tulip_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources})
  tulip_include_root(${target} PUBLIC ${folder})
endfunction()
