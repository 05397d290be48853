# The Debian package of Ambrel, made by CPack (bash scripts/package): what
# `cmake --install` installs (whatever comes to be installed, such as ready
# documents, joins it by itself), with a copyright file and a changelog. Its
# summary and description are the AppStream entry's, its version the
# project's, and its dependencies come from the libraries the programs link
# (dpkg-shlibdeps).
set(AMBREL_METAINFO ${PROJECT_SOURCE_DIR}/res/io.github.ambrel.Ambrel.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${AMBREL_METAINFO})
file(READ ${AMBREL_METAINFO} metainfo)

# ambrel_wrap(TEXT WIDTH OUT): TEXT as lines of at most WIDTH bytes.
function(ambrel_wrap text width out)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  string(REPLACE " " ";" words "${text}")
  set(lines)
  set(line)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if("${line}" STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      list(APPEND lines "${line}")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  list(APPEND lines "${line}")
  list(JOIN lines "\n" wrapped)
  set(${out} "${wrapped}" PARENT_SCOPE)
endfunction()

# The English summary and the description's paragraphs, one blank line
# between paragraphs (CPack writes it as " .").
string(REGEX MATCH "<summary>([^<]+)</summary>" _ "${metainfo}")
set(AMBREL_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX MATCH "<description>(.*)</description>" _ "${metainfo}")
string(REGEX MATCHALL "<p>[^<]+</p>" paragraphs "${CMAKE_MATCH_1}")
set(AMBREL_DESCRIPTION)
foreach(paragraph IN LISTS paragraphs)
  string(REGEX REPLACE "</?p>" "" paragraph "${paragraph}")
  ambrel_wrap("${paragraph}" 72 wrapped)
  if(AMBREL_DESCRIPTION)
    string(APPEND AMBREL_DESCRIPTION "\n\n")
  endif()
  string(APPEND AMBREL_DESCRIPTION "${wrapped}")
endforeach()
if(NOT AMBREL_SUMMARY OR NOT AMBREL_DESCRIPTION)
  message(FATAL_ERROR "${AMBREL_METAINFO}: no summary or description for the package")
endif()
string(REGEX MATCH "<url type=\"homepage\">([^<]+)</url>" _ "${metainfo}")
set(AMBREL_HOMEPAGE "${CMAKE_MATCH_1}")

# The newest release the AppStream entry names is the changelog's entry; it
# must be the project's version.
string(REGEX MATCH "<release version=\"([^\"]+)\" date=\"([^\"]+)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${AMBREL_METAINFO}: the newest release is \"${CMAKE_MATCH_1}\", the project's version ${PROJECT_VERSION}")
endif()
set(AMBREL_RELEASE_DATE "${CMAKE_MATCH_2}")
execute_process(COMMAND date -u -R -d "${AMBREL_RELEASE_DATE} 12:00:00"
  OUTPUT_VARIABLE AMBREL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(AMBREL_MAINTAINER "The Ambrel developers <ambrel@users.noreply.github.com>")
if(AMBREL_BUILD_GUI)
  set(AMBREL_PACKAGE_NAME ambrel)
else()
  # Without Qt only the command-line program is built: a package of its own
  # name, so that it is never taken for the whole program.
  set(AMBREL_PACKAGE_NAME ambrel-cli)
endif()

set(doc_dir ${CMAKE_BINARY_DIR}/package-doc)
configure_file(${PROJECT_SOURCE_DIR}/res/package/changelog.in ${doc_dir}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${doc_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_SOURCE_DIR}/res/package/copyright ${doc_dir}/changelog.gz
  DESTINATION share/doc/${AMBREL_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${AMBREL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ambrel developers")
set(CPACK_PACKAGE_CONTACT "${AMBREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${AMBREL_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${AMBREL_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${AMBREL_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
configure_file(${PROJECT_SOURCE_DIR}/cmake/StripComments.cmake.in ${CMAKE_BINARY_DIR}/CPackStripComments.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/CPackStripComments.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING)
  # Debian's name of the processor, and the dependencies dpkg-shlibdeps
  # finds in the cross toolchain's system root, under the target's names.
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  else()
    message(FATAL_ERROR "No Debian name for the processor ${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/CrossDepends.cmake.in ${CMAKE_BINARY_DIR}/CrossDepends.cmake.in @ONLY)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/CPackCrossDepends.cmake INPUT ${CMAKE_BINARY_DIR}/CrossDepends.cmake.in)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackCrossDepends.cmake)
endif()
if(AMBREL_BUILD_GUI)
  # Qt's own dialogs and buttons (Open, Save, Cancel) in German and French.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
endif()
include(CPack)
