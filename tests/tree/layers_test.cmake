# Fails where a source includes a header of a folder that its own folder may
# not use, or names a header of the project without its folder. Each folder
# may use the folders listed after it, and itself.
#   cmake -DSOURCE_DIR=<top of the tree> -P layers_test.cmake
cmake_minimum_required(VERSION 3.25)
set(layers
  "core:"
  "files:core"
  "cli:core files"
  "assets:core"
  "ui/shared:core assets"
  "ui/print:core files assets ui/shared"
  "ui/diagram:core files assets ui/shared ui/print"
  "ui/note:core files assets ui/shared ui/print ui/diagram"
  "ui/variants:core files cli assets ui/shared ui/print ui/diagram ui/note"
  "ui/main:core files assets ui/shared ui/print ui/diagram ui/note ui/variants"
  "app:core files cli assets ui/shared ui/print ui/diagram ui/note ui/variants ui/main"
)
set(folders core files cli assets ui/shared ui/print ui/diagram ui/note ui/variants ui/main app)

set(faults "")
foreach(entry IN LISTS layers)
  string(REPLACE ":" ";" halves "${entry}")
  list(GET halves 0 folder)
  set(allowed "${folder}")
  list(LENGTH halves count)
  if(count GREATER 1)
    list(GET halves 1 uses)
    string(REPLACE " " ";" uses "${uses}")
    list(APPEND allowed ${uses})
  endif()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      # What the build generates beside the source: Designer's forms, moc.
      if(header MATCHES "^ui_[A-Za-z]+\\.h$" OR header MATCHES "\\.moc$")
        continue()
      endif()
      set(owner "")
      foreach(candidate IN LISTS folders)
        string(LENGTH "${candidate}/" length)
        string(SUBSTRING "${header}" 0 ${length} start)
        if(start STREQUAL "${candidate}/")
          set(owner "${candidate}")
        endif()
      endforeach()
      if(owner STREQUAL "")
        string(APPEND faults "  ${shown}: \"${header}\" does not name its folder\n")
      elseif(NOT owner IN_LIST allowed)
        string(APPEND faults "  ${shown}: \"${header}\" is of ${owner}, which ${folder} may not use\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
message(STATUS "Every include names its folder and keeps to the layers.")
