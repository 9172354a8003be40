# Checks that the page's scripts restate no element id of the sheet: the core writes the document
# and names the elements it reports changed, so a script that spells "Edit23" or composes
# 'CheckBox' + n would break silently when the sheet's table changes.
# Run as: cmake -DSOURCE_DIR=<src/web> -P page_scripts.cmake
file(GLOB scripts "${SOURCE_DIR}/*.js")
set(faults "")
foreach(script IN LISTS scripts)
  get_filename_component(name "${script}" NAME)
  file(STRINGS "${script}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # A comment may name an element as an example; code may not.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "(Edit|CheckBox|Button|RadioGroup1Item)[0-9]+|['\"](Edit|CheckBox|Button)['\"]")
      string(APPEND faults "  ${name}:${number} names the sheet's element ${CMAKE_MATCH_0}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "The page's scripts restate element ids the core owns:\n${faults}")
endif()
