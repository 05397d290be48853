# Ambrel's icon in the hicolor theme, for the program and for its documents:
# the SVG as the scalable icon, and PNGs rendered from it at build time at
# the sizes menus, docks and file managers ask for (rsvg-convert, Debian's
# librsvg2-bin). Without rsvg-convert only the scalable icon is installed.
set(AMBREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(AMBREL_ICON_SVG ${PROJECT_SOURCE_DIR}/res/icons/ambrel.svg)

install(FILES ${AMBREL_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${AMBREL_ICON_SVG} DESTINATION share/icons/hicolor/scalable/mimetypes RENAME application-x-ambrel.svg)

find_program(AMBREL_RSVG_CONVERT rsvg-convert)
if(NOT AMBREL_RSVG_CONVERT)
  message(WARNING "rsvg-convert not found (librsvg2-bin): installing the scalable icon only")
  return()
endif()

set(icon_pngs)
foreach(size IN LISTS AMBREL_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/ambrel.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${AMBREL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${AMBREL_ICON_SVG}
    DEPENDS ${AMBREL_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/mimetypes RENAME application-x-ambrel.png)
endforeach()
add_custom_target(ambrel_icons ALL DEPENDS ${icon_pngs})
