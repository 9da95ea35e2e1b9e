cmake_minimum_required(VERSION 3.25)
# Writes OUTPUT, the one-file web page: page.html with the styles, the
# bundled script SCRIPT, and the worker (src/no-fetch.js, the compiled core
# CORE, then the bundled worker WORKER) put in place.
# cmake -DSOURCE=<web folder> -DCORE=<core .js> -DSCRIPT=<bundle> -DWORKER=<bundle>
#       -DVERSION=<x.y> -DOUTPUT=<page> -P AssemblePage.cmake
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
file(READ ${SCRIPT} script)
file(READ ${SOURCE}/src/no-fetch.js no_fetch)
file(READ ${CORE} core)
file(READ ${WORKER} worker)
set(worker "${no_fetch}\n${core}\n${worker}")
# Inside a <script> element these would end it or change how it is parsed.
foreach(part script worker)
  string(TOLOWER "${${part}}" lower)
  foreach(unsafe "</script" "<!--" "<script")
    string(FIND "${lower}" "${unsafe}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "The ${part} holds \"${unsafe}\", which cannot go inside a script element")
    endif()
  endforeach()
endforeach()
# Placeholders are replaced one after the other, the largest part last, so
# that no part is searched for the placeholders of another.
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@WORKER@" "${worker}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
