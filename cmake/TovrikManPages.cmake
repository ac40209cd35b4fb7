# Manual pages: every res/man/NAME.SECTION.scd becomes NAME.SECTION in
# build/man, made by scdoc and installed under man/manSECTION.
find_program(SCDOC scdoc REQUIRED)
file(GLOB TOVRIK_MAN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/man/*.scd)
set(TOVRIK_MAN_PAGES)
foreach(source ${TOVRIK_MAN_SOURCES})
  get_filename_component(page ${source} NAME_WLE)
  set(built ${PROJECT_BINARY_DIR}/man/${page})
  add_custom_command(OUTPUT ${built}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${SCDOC} < ${source} > ${built}
    DEPENDS ${source}
    COMMENT "Making the manual page ${page}"
    VERBATIM)
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${page})
  install(FILES ${built} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND TOVRIK_MAN_PAGES ${built})
endforeach()
add_custom_target(tovrik_man_pages ALL DEPENDS ${TOVRIK_MAN_PAGES})
