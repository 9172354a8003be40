# Checks that the core's folders depend only downwards: sheet <- rules <- generator <- layout
# and driver <- the front-ends. A quoted include with a folder must name a folder the including
# folder may use; one without a folder must lie beside the including file (so that no include
# path of another target can hand it a header from elsewhere).
# Run as: cmake -DSOURCE_DIR=<src> -P layers.cmake
cmake_policy(SET CMP0057 NEW)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(allowed_sheet sheet)
set(allowed_rules sheet rules)
set(allowed_generator sheet rules generator)
set(allowed_layout sheet rules generator layout)
set(allowed_driver sheet rules generator driver)
set(allowed_web sheet rules generator layout driver web)

set(faults "")
foreach(layer sheet rules generator layout driver web)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(folder "${source}" DIRECTORY)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      if(header MATCHES "^([^/]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed_${layer})
          list(JOIN allowed_${layer} ", " allowed)
          string(APPEND faults "  ${name} includes ${header}: ${layer}/ may use only ${allowed}\n")
        elseif(NOT EXISTS "${SOURCE_DIR}/${header}")
          string(APPEND faults "  ${name} includes ${header}, which is not in the source tree\n")
        endif()
      elseif(NOT EXISTS "${folder}/${header}")
        string(APPEND faults "  ${name} includes ${header}, which is not beside it\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that point up or sideways:\n${faults}")
endif()
