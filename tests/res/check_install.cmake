# Installs the build tree BUILD_DIR under the prefix /usr into the scratch
# DESTDIR SCRATCH and checks that every file is in place, that the installed
# programs run, and that the desktop entry and the metainfo name installed files.
# WITH_APP tells whether the tovrik program is built.
set(root ${SCRATCH}/usr)
set(id org.quorl.Tovrik)
file(REMOVE_RECURSE ${SCRATCH})
set(ENV{DESTDIR} ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(programs tovrik-nmea tovrik-replay)
if(WITH_APP)
  list(APPEND programs tovrik tovrik-places)
endif()
set(expected
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/icons/hicolor/scalable/apps/${id}.svg
  share/icons/hicolor/symbolic/apps/${id}-symbolic.svg
  share/${id}/demo_drive.nmea)
foreach(program IN LISTS programs)
  list(APPEND expected bin/${program})
endforeach()
set(problems)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${root}/${file})
    string(APPEND problems "\n  missing: ${file}")
  endif()
endforeach()

set(helped tovrik-nmea tovrik-replay)
if(WITH_APP)
  list(APPEND helped tovrik-places)
endif()
foreach(program IN LISTS helped)
  execute_process(COMMAND ${root}/bin/${program} --help RESULT_VARIABLE result
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    string(APPEND problems "\n  ${program} --help: ${result}")
  endif()
endforeach()

# The names the desktop entry and the metainfo refer to must be the installed ones.
file(STRINGS ${root}/share/applications/${id}.desktop icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=${id}")
  string(APPEND problems "\n  the desktop entry names the icon '${icon}'")
endif()
file(STRINGS ${root}/share/applications/${id}.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
if(WITH_APP AND NOT EXISTS ${root}/bin/${exec})
  string(APPEND problems "\n  the desktop entry runs '${exec}', which is not installed")
endif()
file(READ ${root}/share/metainfo/${id}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">${id}.desktop</launchable>")
  string(APPEND problems "\n  the metainfo does not launch ${id}.desktop")
endif()

file(REMOVE_RECURSE ${SCRATCH})
if(problems)
  message(FATAL_ERROR "install into ${SCRATCH} is incomplete:${problems}")
endif()
