# Runs tessellon-puzzle as a user would: its output shape, --help and --version, and usage
# errors with status 2 that name the wrong argument.
# Called with -DTOOL=<path to tessellon-puzzle> -DVERSION=<project version> and, for a cross
# build, -DEMULATOR=<what runs its programs>.
cmake_minimum_required(VERSION 3.25)

# Runs the tool with the arguments given; sets out, err and rc, with Windows' text-mode line
# ends made plain.
function(run_tool)
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  string(REPLACE "\r\n" "\n" output "${output}")
  string(REPLACE "\r\n" "\n" errors "${errors}")
  set(out "${output}" PARENT_SCOPE)
  set(err "${errors}" PARENT_SCOPE)
  set(rc "${result}" PARENT_SCOPE)
endfunction()

run_tool(2 42 3)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a valid call failed with ${rc}: ${err}")
endif()
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
list(LENGTH lines count)
# header, 15 picture lines, 15 row lists, 15 column lists, 3 hints
if(NOT count EQUAL 49)
  message(FATAL_ERROR "expected 49 lines, got ${count}:\n${out}")
endif()
list(GET lines 0 header)
if(NOT header MATCHES "^size 15 rowdepth [5-8] coldepth [5-8]$")
  message(FATAL_ERROR "bad header: ${header}")
endif()
list(GET lines 1 picture)
if(NOT picture MATCHES "^[#.]+$")
  message(FATAL_ERROR "bad picture line: ${picture}")
endif()
list(GET lines 16 firstRow)
list(GET lines 31 firstCol)
list(GET lines 48 lastHint)
if(NOT firstRow MATCHES "^row 0:( [0-9]+)*$" OR NOT firstCol MATCHES "^col 0:( [0-9]+)*$"
   OR NOT lastHint MATCHES "^hint [0-9]+ [0-9]+$")
  message(FATAL_ERROR "bad clue or hint lines:\n${out}")
endif()

# --help and --version answer on standard output with status 0.
foreach(option help version)
  run_tool(--${option})
  set(expected_help "^usage: tessellon-puzzle CHOICE SEED \\[HINTS\\]\n.*CHOICE.*SEED.*HINTS")
  set(expected_version "^tessellon-puzzle ${VERSION}\n$")
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "${expected_${option}}")
    message(FATAL_ERROR "--${option} gave status ${rc}, output:\n${out}\nerrors:\n${err}")
  endif()
endforeach()

# Each bad call: arguments, then the complaint that must open standard error, before the usage.
set(bad_calls
  ""                    "missing CHOICE"
  "0"                   "missing SEED"
  "3 1"                 "CHOICE must be a number from 0 to 2, not '3'"
  "1 -5"                "SEED must be a number from 0 to 4294967295, not '-5'"
  "1 12x"               "SEED must be a number from 0 to 4294967295, not '12x'"
  "1 4294967296"        "SEED must be a number from 0 to 4294967295, not '4294967296'"
  "1 1 999"             "HINTS must be a number from 0 to 225, not '999'"
  "0 1 2 3"             "unexpected argument '3'"
  "--verbose"           "unknown option '--verbose'"
  "--help 1"            "'--help' must be the only argument"
  "1 2 --version"       "'--version' must be the only argument")
list(LENGTH bad_calls count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET bad_calls ${i} args)
  list(GET bad_calls ${j} complaint)
  separate_arguments(args UNIX_COMMAND "${args}")
  run_tool(${args})
  string(FIND "${err}" "tessellon-puzzle: ${complaint}\nusage: tessellon-puzzle" at)
  if(NOT rc EQUAL 2 OR NOT at EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "arguments '${args}' gave status ${rc}, expected 2 and '${complaint}':\n${err}")
  endif()
endforeach()
