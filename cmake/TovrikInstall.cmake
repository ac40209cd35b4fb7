# What `cmake --install` puts in place, under the application id org.quorl.Tovrik:
# the programs, the desktop entry, the icons, the AppStream metainfo with its
# screenshots, the manual pages and the drive that `tovrik --demo` plays.
include(GNUInstallDirs)
include(cmake/TovrikManPages.cmake)

install(TARGETS tovrik-nmea tovrik-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT TARGET tovrik)
  return()
endif()
install(TARGETS tovrik tovrik-places RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(linux_data ${PROJECT_SOURCE_DIR}/res/linux)
install(FILES ${linux_data}/${TOVRIK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOVRIK_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The screenshots are rendered when installing, so they always show this build.
set(shots_dir ${PROJECT_BINARY_DIR}/screenshots)
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env QT_QPA_PLATFORM=offscreen
      \"$<TARGET_FILE:tovrik-shots>\" \"${shots_dir}\"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR \"tovrik-shots failed: \${errors}\")
  endif()")
list(TRANSFORM TOVRIK_SCREENSHOT_FILES PREPEND ${shots_dir}/ OUTPUT_VARIABLE screenshot_files)
install(FILES ${screenshot_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/${TOVRIK_APP_ID}/screenshots)
install(FILES ${PROJECT_SOURCE_DIR}/res/pictures/application_icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TOVRIK_APP_ID}.svg)
install(FILES ${linux_data}/${TOVRIK_APP_ID}-symbolic.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps)
install(FILES ${PROJECT_SOURCE_DIR}/tools/samples/demo_drive.nmea
  DESTINATION ${CMAKE_INSTALL_DATADIR}/${TOVRIK_APP_ID})
