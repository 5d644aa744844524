# The build side of src/layers.cmake: one library a folder, linked to the libraries of
# exactly the folders the table lets it include.

include(${CMAKE_CURRENT_LIST_DIR}/../src/layers.cmake)

# The library of a folder: plenvora_ and the folder with "/" as "_" (loan/ui: plenvora_loan_ui).
function(plenvora_layer_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} plenvora_${name} PARENT_SCOPE)
endfunction()

# The folders `folder` may include, from the table (QT among them where it may include Qt).
function(plenvora_layer_uses folder out)
  foreach(row IN LISTS PLENVORA_LAYERS)
    string(REGEX REPLACE "[ ]+" ";" words "${row}")
    list(POP_FRONT words name)
    if(name STREQUAL folder)
      set(${out} "${words}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "src/${folder} is not in src/layers.cmake")
endfunction()

# plenvora_library(FOLDER [INTERFACE | OBJECT] SOURCES...): the folder's library, its sources
# given relative to the folder, linked PUBLIC to the libraries of the folders it may use.
# Qt's own libraries are the folder's to name (target_link_libraries after this call).
# OBJECT: the code of a loadable module (position independent), which takes the objects
# alone (plenvora_module) and the rest of the program's code from the program; tests link
# it as a library.
function(plenvora_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE;OBJECT" "" "")
  plenvora_layer_target(${folder} target)
  plenvora_layer_uses(${folder} uses)
  list(REMOVE_ITEM uses QT)
  if(arg_INTERFACE)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    set(scope INTERFACE)
  else()
    if(arg_OBJECT)
      add_library(${target} OBJECT ${arg_UNPARSED_ARGUMENTS})
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    else()
      add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set(scope PUBLIC)
  endif()
  foreach(used IN LISTS uses)
    plenvora_layer_target(${used} used_target)
    target_link_libraries(${target} ${scope} ${used_target})
  endforeach()
endfunction()

# plenvora_program(FOLDER NAME SOURCES...): an executable of the folder, linked to the
# libraries of the folders it may use, beside the modules at the top of the build.
function(plenvora_program folder name)
  add_executable(${name} ${ARGN})
  plenvora_layer_uses(${folder} uses)
  list(REMOVE_ITEM uses QT)
  foreach(used IN LISTS uses)
    plenvora_layer_target(${used} used_target)
    target_link_libraries(${name} PRIVATE ${used_target})
  endforeach()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# plenvora_module(NAME FILE ENTRY_SOURCE OBJECTS...): a module the program loads, FILE.so
# beside the programs, made of its entry and the objects of the OBJECT libraries named.
# Its calls into the program's own code are resolved from the program that loads it
# (plenvora_link_for_modules), so it links none of the program's libraries.
function(plenvora_module name file entry)
  add_library(${name} MODULE ${entry})
  foreach(objects IN LISTS ARGN)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${objects}>)
  endforeach()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE PLENVORA_VERSION="${PROJECT_VERSION}")
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${file}
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# Every folder `folder` stands on, directly or through others.
function(plenvora_layer_closure folder out)
  set(found "")
  set(pending ${folder})
  while(pending)
    list(POP_FRONT pending current)
    plenvora_layer_uses(${current} uses)
    list(REMOVE_ITEM uses QT)
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST found)
        list(APPEND found ${used})
        list(APPEND pending ${used})
      endif()
    endforeach()
  endwhile()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# A program that loads the modules, built of the libraries of `folder` and all it stands on:
# each of them is linked in whole and exported, for the modules' calls into it.
function(plenvora_link_for_modules target folder)
  plenvora_layer_closure(${folder} folders)
  set(libraries "")
  set(archives "")
  foreach(used IN LISTS folders)
    plenvora_layer_target(${used} library)
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND libraries ${library})
      string(APPEND archives " $<TARGET_FILE:${library}>")
    endif()
  endforeach()
  # Before the objects, so that no member has been taken from the archives already.
  target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${archives} -Wl,--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${libraries})
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
