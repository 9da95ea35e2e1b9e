# Read by cpack before it builds a package: the long description, written
# from the model tables at build time (package-description.txt.in).
if(NOT EXISTS "${CPACK_OBTURON3_DESCRIPTION_FILE}")
  message(FATAL_ERROR "${CPACK_OBTURON3_DESCRIPTION_FILE} is missing: build obturon3_packaging_docs first")
endif()
file(READ "${CPACK_OBTURON3_DESCRIPTION_FILE}" CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
