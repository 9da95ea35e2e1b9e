# The layers' check on a small tree of its own: a layer's header that
# includes one of a layer above is named, with both layers; an include the
# layers do not hold and a file beside the layers are named too; the same
# tree without them passes.
# Usage: cmake -DCHECK=<CheckLayers.cmake> -DSCRATCH=<empty folder> -P CheckLayersTest.cmake
file(REMOVE_RECURSE ${SCRATCH})
foreach(folder rules exif exif/makers report photo_io)
  file(MAKE_DIRECTORY ${SCRATCH}/${folder})
endforeach()
file(WRITE ${SCRATCH}/rules/Rule.h "#pragma once\n")
file(WRITE ${SCRATCH}/exif/makers/Maker.h "#pragma once\n#include \"Rule.h\"\n")
file(WRITE ${SCRATCH}/report/Record.h "#pragma once\n#include \"Maker.h\"\n#include <string>\n")
file(WRITE ${SCRATCH}/photo_io/Files.h "#pragma once\n#include \"Record.h\"\n")

function(run_check expect_ok expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DANALYSIS_DIR=${SCRATCH} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT status EQUAL 0)
    message(FATAL_ERROR "a sound tree was refused:\n${out}${err}")
  endif()
  if(NOT expect_ok AND status EQUAL 0)
    message(FATAL_ERROR "a back-include passed:\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no \"${expected}\" in:\n${out}${err}")
  endif()
endfunction()

run_check(TRUE "report: exif 1")

# A maker's note that reaches up to the report, as the makers' table once did.
file(WRITE ${SCRATCH}/exif/makers/Maker.h "#pragma once\n#include \"Rule.h\"\n#include \"Record.h\"\n")
run_check(FALSE "analysis/exif/makers/Maker.h includes \"Record.h\" of report, a layer above exif")

file(WRITE ${SCRATCH}/exif/makers/Maker.h "#pragma once\n#include \"Rule.h\"\n")
file(WRITE ${SCRATCH}/rules/Rule.h "#pragma once\n#include \"Files.h\"\n")
run_check(FALSE "analysis/rules/Rule.h includes \"Files.h\" of photo_io, a layer above rules")

file(WRITE ${SCRATCH}/rules/Rule.h "#pragma once\n#include \"View.h\"\n")
run_check(FALSE "analysis/rules/Rule.h includes \"View.h\", which no analysis layer holds")

file(WRITE ${SCRATCH}/rules/Rule.h "#pragma once\n")
file(WRITE ${SCRATCH}/Loose.cpp "#include \"Rule.h\"\n")
run_check(FALSE "analysis/Loose.cpp lies in no layer")
