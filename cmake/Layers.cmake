# tollavex_layer(NAME FOLDERS folder...): the library tollavex_NAME of the given folders of src/
# (each a top folder or a sub-folder), stacked on the layer declared before it.
#
# The layer compiles against an include root of its own under the build folder, made of links
# to exactly its folders, plus the roots of the layers below. So "storage/X.h" is found from
# storage and everything above it, and "cards/X.h" from nothing below cards.
set(TOLLAVEX_TOP_LAYER "")

function(tollavex_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS")
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  set(sources "")
  foreach(folder ${LAYER_FOLDERS})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(tollavex_${name} STATIC ${sources})
  target_include_directories(tollavex_${name} PUBLIC ${root})
  if(TOLLAVEX_TOP_LAYER)
    target_link_libraries(tollavex_${name} PUBLIC tollavex_${TOLLAVEX_TOP_LAYER})
  endif()
  set(TOLLAVEX_TOP_LAYER ${name} PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY TOLLAVEX_LAYERS ${name})
endfunction()

# The include roots a layer compiles against: its own and those of every layer below it.
function(tollavex_layer_roots name out)
  get_property(layers GLOBAL PROPERTY TOLLAVEX_LAYERS)
  set(roots "")
  foreach(layer ${layers})
    list(APPEND roots ${CMAKE_BINARY_DIR}/layers/${layer})
    if(layer STREQUAL name)
      set(${out} ${roots} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no layer named ${name}")
endfunction()
