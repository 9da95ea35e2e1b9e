# Checks that no file of an analysis layer includes a header of a layer above
# its own, that every quoted include of the layers names a header of one of
# them and that no file lies beside the layers; prints the includes from
# layer to layer.
# Usage: cmake -DANALYSIS_DIR=<analysis folder> -P CheckLayers.cmake
# The build refuses such an include too (the header lies outside the include
# directories the layer sees); this names the file, the header and both layers.
if(NOT ANALYSIS_DIR)
  message(FATAL_ERROR "CheckLayers.cmake: ANALYSIS_DIR not given")
endif()

# From the bottom up; a layer may include its own headers and those below.
set(layers rules exif report photo_io)
set(folders_rules rules)
set(folders_exif exif exif/makers)
set(folders_report report)
set(folders_photo_io photo_io photo_io/camera)

set(faults 0)
set(rank 0)
foreach(layer ${layers})
  set(rank_${layer} ${rank})
  math(EXPR rank "${rank} + 1")
  foreach(folder ${folders_${layer}})
    file(GLOB headers RELATIVE ${ANALYSIS_DIR}/${folder} ${ANALYSIS_DIR}/${folder}/*.h)
    foreach(header ${headers})
      if(DEFINED layer_of_${header})
        message(NOTICE "${header} is in both ${layer_of_${header}} and ${layer}")
        math(EXPR faults "${faults} + 1")
      endif()
      set(layer_of_${header} ${layer})
    endforeach()
  endforeach()
endforeach()

# A file beside the layers, in none of them.
file(GLOB strays RELATIVE ${ANALYSIS_DIR} ${ANALYSIS_DIR}/*.h ${ANALYSIS_DIR}/*.cpp)
foreach(stray ${strays})
  message(NOTICE "analysis/${stray} lies in no layer: move it into the folder of the lowest "
                 "layer whose headers are all it includes")
  math(EXPR faults "${faults} + 1")
endforeach()

foreach(layer ${layers})
  foreach(below ${layers})
    set(count_${layer}_${below} 0)
  endforeach()
  foreach(folder ${folders_${layer}})
    file(GLOB files ${ANALYSIS_DIR}/${folder}/*.h ${ANALYSIS_DIR}/${folder}/*.cpp)
    foreach(path ${files})
      file(RELATIVE_PATH name ${ANALYSIS_DIR} ${path})
      file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        if(NOT DEFINED layer_of_${header})
          message(NOTICE "analysis/${name} includes \"${header}\", "
                         "which no analysis layer holds")
          math(EXPR faults "${faults} + 1")
          continue()
        endif()
        set(to ${layer_of_${header}})
        if(rank_${to} GREATER rank_${layer})
          message(NOTICE "analysis/${name} includes \"${header}\" of ${to}, a layer above "
                         "${layer}: a layer sees only itself and those below it "
                         "(rules < exif < report < photo_io)")
          math(EXPR faults "${faults} + 1")
        endif()
        math(EXPR count_${layer}_${to} "${count_${layer}_${to}} + 1")
      endforeach()
    endforeach()
  endforeach()
endforeach()

foreach(layer ${layers})
  set(line "${layer}:")
  foreach(to ${layers})
    if(count_${layer}_${to} GREATER 0)
      string(APPEND line " ${to} ${count_${layer}_${to}}")
    endif()
  endforeach()
  message(STATUS "${line}")
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} file(s) or include(s) out of their layers")
endif()
