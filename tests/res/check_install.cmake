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
  share/${id}/demo_drive.nmea
  share/man/man1/tovrik.1
  share/man/man1/tovrik-nmea.1
  share/man/man1/tovrik-replay.1)
foreach(program IN LISTS programs)
  list(APPEND expected bin/${program} share/man/man1/${program}.1)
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

# An installed tovrik keeps its store in the user's data folder, whatever its
# own folder is; the one in the build tree beside itself. --help says which,
# and needs no display.
function(store_named_by_help program data_home result_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM --unset=TOVRIK_STORE XDG_DATA_HOME=${data_home} ${program} --help
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCH "Places and tasks: [^\n]*" store "${output}")
  set(${result_var} "${result}: ${store}" PARENT_SCOPE)
endfunction()
if(WITH_APP)
  store_named_by_help(${root}/bin/tovrik ${SCRATCH}/data installed)
  if(NOT installed STREQUAL "0: Places and tasks: ${SCRATCH}/data/Tovrik/gpsstore")
    string(APPEND problems "\n  the installed tovrik --help: ${installed}")
  endif()
  store_named_by_help(${BUILD_DIR}/app/tovrik ${SCRATCH}/data built)
  if(NOT built STREQUAL "0: Places and tasks: ${BUILD_DIR}/app/gpsstore")
    string(APPEND problems "\n  the build tree's tovrik --help: ${built}")
  endif()
endif()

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

# Every screenshot the metainfo shows is installed, under the name it gives.
string(REGEX MATCHALL "<image>[^<]*/([^</]+)</image>" images "${metainfo}")
if(WITH_APP AND NOT images)
  string(APPEND problems "\n  the metainfo shows no screenshot")
endif()
foreach(image IN LISTS images)
  string(REGEX REPLACE "<image>[^<]*/([^</]+)</image>" "\\1" image "${image}")
  if(NOT EXISTS ${root}/share/${id}/screenshots/${image})
    string(APPEND problems "\n  the screenshot ${image} is not installed")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
if(problems)
  message(FATAL_ERROR "install into ${SCRATCH} is incomplete:${problems}")
endif()
