# ambrel_man_page(NAME SECTION): installs res/man/NAME.SECTION compressed, as
# man reads it and as Debian keeps man pages (gzip -9n: no name or time in
# the file, so that two builds make the same bytes).
function(ambrel_man_page name section)
  set(page ${PROJECT_SOURCE_DIR}/res/man/${name}.${section})
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.${section}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${page} ${compressed}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(ambrel_man_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION share/man/man${section})
endfunction()
