# Dialog boxes made from templates, and the help facility. Included by
# framework/CMakeLists.txt once the obturon3_framework target exists.
target_sources(obturon3_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogUnits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDialogStaticText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDialogBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CHelpEngine.cpp
)
