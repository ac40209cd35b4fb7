# What `cmake --install` puts in place, under the application id org.quorl.Tovrik:
# the programs, the desktop entry, the icons, the AppStream metainfo and the
# drive that `tovrik --demo` plays.
include(GNUInstallDirs)
set(TOVRIK_APP_ID org.quorl.Tovrik)

install(TARGETS tovrik-nmea tovrik-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT TARGET tovrik)
  return()
endif()
install(TARGETS tovrik tovrik-places RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(linux_data ${PROJECT_SOURCE_DIR}/res/linux)
install(FILES ${linux_data}/${TOVRIK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_data}/${TOVRIK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/res/pictures/application_icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TOVRIK_APP_ID}.svg)
install(FILES ${linux_data}/${TOVRIK_APP_ID}-symbolic.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps)
install(FILES ${PROJECT_SOURCE_DIR}/tools/samples/demo_drive.nmea
  DESTINATION ${CMAKE_INSTALL_DATADIR}/${TOVRIK_APP_ID})
