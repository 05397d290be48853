# ambrel_man_page(NAME SECTION): res/man/NAME.SECTION.in with the project's
# version filled in (build/man/NAME.SECTION, which the tests read), installed
# compressed, as man reads it and as Debian keeps man pages (gzip -9n: no
# name or time in the file, so that two builds make the same bytes).
function(ambrel_configure_man_page name section)
  configure_file(${PROJECT_SOURCE_DIR}/res/man/${name}.${section}.in ${CMAKE_BINARY_DIR}/man/${name}.${section} @ONLY)
endfunction()

function(ambrel_man_page name section)
  ambrel_configure_man_page(${name} ${section})
  set(page ${CMAKE_BINARY_DIR}/man/${name}.${section})
  set(compressed ${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${page} ${compressed}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(ambrel_man_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION share/man/man${section})
endfunction()
