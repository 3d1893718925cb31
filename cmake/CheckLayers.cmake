# Layers point one way: a folder includes only folders of a lower rank.
# Run as a script (cmake -DTOP=<source dir> -P CheckLayers.cmake); any include
# from a folder to one of the same or a higher rank fails the build with the
# file and the include that broke the rule. A new top-level folder must take
# its place in this table before it can hold code.
set(ranks
  platform/core 0
  platform/data 1  platform/net 1  platform/serial 1
  platform/mail 2
  platform/report 2
  platform/ui 3    platform/textprint 3
  platform/lang 4
  helpers 10
  framework 20
  masterdata 30    integrations 30
  payables/instruction 31
  payables 32
  purchaseorders 33
  weighing 34
  shell 40
  shell/library 41
  host 50)

set(folders)
set(index 0)
list(LENGTH ranks count)
while(index LESS count)
  list(GET ranks ${index} folder)
  math(EXPR next "${index} + 1")
  list(GET ranks ${next} rank)
  set(rank_${folder} ${rank})
  list(APPEND folders ${folder})
  math(EXPR index "${index} + 2")
endwhile()

# The deepest listed folder that holds `path` (shell/library/x.h is shell/library's).
function(folder_of path out)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    string(LENGTH "${path}" pathLength)
    if(head STREQUAL folder AND pathLength GREATER length)
      string(SUBSTRING "${path}" ${length} 1 slash)
      string(LENGTH "${best}" bestLength)
      if(slash STREQUAL "/" AND length GREATER bestLength)
        set(best ${folder})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(failures "")
set(sources)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE ${TOP} ${TOP}/${folder}/*.h ${TOP}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(REMOVE_DUPLICATES sources)
foreach(source IN LISTS sources)
  folder_of(${source} from)
  file(STRINGS ${TOP}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" target "${line}")
    folder_of(${target} to)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    if(NOT rank_${to} LESS rank_${from})
      string(APPEND failures "  ${source}: #include \"${target}\" (${from} may not reach ${to})\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that point up or across the layers:\n${failures}")
endif()
