# The ready documents, one per game system: made at build time from
# res/templates/*.sets by the ambrel-cli just built, into templates/ of the
# build tree (where the window finds them when it runs from there) and
# installed to share/ambrel/templates. Not when cross-building: the
# command-line program would not run here.
if(NOT CMAKE_CROSSCOMPILING)
  file(GLOB AMBREL_TEMPLATE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/templates/*.sets)
  set(AMBREL_TEMPLATES)
  foreach(source ${AMBREL_TEMPLATE_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    set(document ${PROJECT_BINARY_DIR}/templates/${name}.amb)
    add_custom_command(OUTPUT ${document}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/templates
      COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/make-template.sh $<TARGET_FILE:ambrel-cli> ${source} ${document}
      DEPENDS ambrel-cli ${source} ${PROJECT_SOURCE_DIR}/cmake/make-template.sh
      COMMENT "Ready document ${name}.amb" VERBATIM)
    list(APPEND AMBREL_TEMPLATES ${document})
  endforeach()
  add_custom_target(templates ALL DEPENDS ${AMBREL_TEMPLATES})
  install(FILES ${AMBREL_TEMPLATES} DESTINATION share/ambrel/templates)
endif()
