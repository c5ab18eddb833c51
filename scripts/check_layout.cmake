# The one-way dependencies between the folders, checked on the sources:
#   app -> player -> mathscript -> formula -> platform
# A file includes only headers of its own folder or of folders below it; platform includes none
# of the system's units; no source of the program includes a test header.
# Run: cmake -DSOURCE_DIR=<repository> -P scripts/check_layout.cmake (CTest runs it).
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# folder: the folders whose headers it may not include
set(rules
  "platform:formula|mathscript|player|app|tests"
  "formula:mathscript|player|app|tests"
  "mathscript:player|app|tests"
  "player:app|tests"
  "app:tests")

set(faults "")
foreach(rule ${rules})
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 banned)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${banned})/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      string(STRIP "${line}" line)
      list(APPEND faults "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes against the dependency direction:\n  ${text}")
endif()
message(STATUS "layout check: every include follows the dependency direction")
