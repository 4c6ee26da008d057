# The API reference: `cmake --build build --target docs` (`make docs`) writes it to
# build/docs/html with Doxygen. Not part of the default build.
find_package(Doxygen QUIET)
if(PROJECT_IS_TOP_LEVEL)
  set(nuv_docs_target docs)
else()
  set(nuv_docs_target nuv_docs)
endif()
if(DOXYGEN_FOUND)
  set(NUV_DOCS_OUTPUT_DIR ${PROJECT_BINARY_DIR}/docs)
  configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${NUV_DOCS_OUTPUT_DIR}/Doxyfile @ONLY)
  add_custom_target(${nuv_docs_target}
    COMMAND Doxygen::doxygen ${NUV_DOCS_OUTPUT_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Writing the API reference to ${NUV_DOCS_OUTPUT_DIR}/html"
    VERBATIM)
else()
  add_custom_target(${nuv_docs_target}
    COMMAND ${CMAKE_COMMAND} -E echo "The API reference needs doxygen (Debian: apt-get install doxygen), then a new cmake run."
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
