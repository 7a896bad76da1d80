# Fails when a shipped program carries code that only the test driver needs: the driver's own
# namespace, or a reading or replacement that exists for the window tests alone (the modal list
# and hint as the driver reads them, the help window's internals, fixed colours, the
# application's reset, the shell-open replacement, the grab of what a window shows and any
# copy drawn for a grab).
#   cmake -DNM=<nm of the target> -DPROGRAM=<linked program> -P NoTestMachineryShipped.cmake
#   cmake -DNM=<demangler> -DPROGRAM=<map of a module's names>.symbols -P ...
set(patterns
  "TestDriver"
  "Hint::Shown"
  "Hint::ShownText"
  "Hint::ShowNow"
  "ModalStack"
  "HelpLayout"
  "HelpTextView"
  "HelpWindow"
  "HelpListTexts"
  "HelpLinkPoint"
  "ScrollHelpToEnd"
  "THelpLayout::FirstLinkTo"
  "THelpLayout::Words"
  "UseFixedColors"
  "TApplication::Reset"
  "SetShellOpenHandler"
  "ScreenPixelsOf"
  "StorePixels"
  "DrawHidden")

if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "No program at ${PROGRAM}")
endif()
# A map of a module's names (a page's: "index:name" a line) goes through a demangler.
if(PROGRAM MATCHES "\\.symbols$")
  execute_process(COMMAND "${NM}" INPUT_FILE "${PROGRAM}"
    OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
else()
  execute_process(COMMAND "${NM}" -C "${PROGRAM}"
    OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${PROGRAM}: ${errors}")
endif()
# A program without a symbol table would pass whatever it carries.
if(symbols STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} has no symbols to check")
endif()

string(REPLACE ";" "," symbols "${symbols}")
string(REPLACE "\n" ";" lines "${symbols}")
set(found "")
set(count 0)
foreach(line IN LISTS lines)
  foreach(pattern IN LISTS patterns)
    # Whole names only: HelpLayout is not THelpLayout's destructor.
    if(" ${line} " MATCHES "[^A-Za-z0-9_]${pattern}[^A-Za-z0-9_]")
      string(APPEND found "  ${line}\n")
      math(EXPR count "${count} + 1")
      break()
    endif()
  endforeach()
endforeach()
if(count GREATER 0)
  message(FATAL_ERROR "${PROGRAM} carries ${count} symbols of test machinery:\n${found}")
endif()
message(STATUS "${PROGRAM}: no test machinery")
