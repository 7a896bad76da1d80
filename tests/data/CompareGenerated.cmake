# Checks that data/ holds exactly the pictures the image generator draws, byte for byte.
# Reruns the generator into a fresh folder, requires every file to equal the one committed in
# data/, and data/ to hold no picture the generator no longer makes.
# Arguments: -DGENERATOR=<program> -DDATA_DIR=<data folder> -DOUT_DIR=<scratch folder>
cmake_policy(VERSION 3.25)
foreach(var GENERATOR DATA_DIR OUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareGenerated.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()

file(GLOB_RECURSE generated RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
file(GLOB_RECURSE committed RELATIVE "${DATA_DIR}" "${DATA_DIR}/*.bmp" "${DATA_DIR}/*.png")
list(LENGTH generated count)
if(count EQUAL 0)
  message(FATAL_ERROR "the generator wrote nothing into ${OUT_DIR}")
endif()

set(failures "")
foreach(name IN LISTS generated)
  if(NOT EXISTS "${DATA_DIR}/${name}")
    string(APPEND failures "\n  ${name}: generated but not in data/")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}" "${DATA_DIR}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    string(APPEND failures "\n  ${name}: differs from the generator's output")
  endif()
endforeach()
foreach(name IN LISTS committed)
  if(NOT name IN_LIST generated)
    string(APPEND failures "\n  ${name}: in data/ but no longer generated")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "data/ and the image generator disagree (rerun tessellon-imagegen data):${failures}")
endif()
message(STATUS "${count} generated files match data/")
