# orvane_add_vst3_bundle(<target> NAME <name> DIR <folder> SOURCES ... [LIBS ...])
# Builds a VST3 plug-in laid out as a Linux bundle:
#   <folder>/<name>.vst3/Contents/<processor>-linux/<name>.so
# Only the bundle's entry points are exported.
function(orvane_add_vst3_bundle target)
  cmake_parse_arguments(ARG "" "NAME;DIR" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_NAME}
    PREFIX ""
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${ARG_DIR}/${ARG_NAME}.vst3/Contents/${CMAKE_SYSTEM_PROCESSOR}-linux
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  if(NOT ORVANE_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  orvane_warnings(${target})
endfunction()
