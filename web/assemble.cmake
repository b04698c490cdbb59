# Puts the page together into one self-contained file: the template, with its style sheet, the
# core's script (the WebAssembly is inside it) and the page's module written into it, so that
# the page works saved to disk and opened from there, with nothing loaded from anywhere. The
# page names its version, the project's, as kravo --version does.
# cmake -DTEMPLATE=... -DVERSION=... -DSTYLE=... -DCORE=... -DAPP=... -DOUTPUT=... -P assemble.cmake
file(READ ${TEMPLATE} page)
string(FIND "${page}" "/* kravo:version */" at)
if(at EQUAL -1 OR NOT VERSION)
  message(FATAL_ERROR "${TEMPLATE} has no place for the version, or no VERSION was given")
endif()
string(REPLACE "/* kravo:version */" "${VERSION}" page "${page}")
foreach(part STYLE CORE APP)
  file(READ ${${part}} text)
  string(FIND "${text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${${part}} holds </script and cannot be written into the page")
  endif()
  string(TOLOWER ${part} mark)
  string(FIND "${page}" "/* kravo:${mark} */" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no place for ${mark}")
  endif()
  string(REPLACE "/* kravo:${mark} */" "${text}" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
