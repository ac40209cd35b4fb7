# The AppStream metainfo, made from its template: the version, the home page and
# the screenshots, whose addresses a packager can set.
set(TOVRIK_APP_ID org.quorl.Tovrik)
set(TOVRIK_HOMEPAGE_URL "https://quorl.org/tovrik/" CACHE STRING
  "The project's home page, as software centres show it")
set(TOVRIK_SCREENSHOTS_URL "${TOVRIK_HOMEPAGE_URL}screenshots/" CACHE STRING
  "Where the installed screenshots are published, for software centres to fetch")

# The screenshots software centres show: a file tovrik-shots renders, and its caption.
set(TOVRIK_SCREENSHOTS
  "main-fix-desktop-en-100.png|Tasks near their places, and where you are"
  "item-edit-task-desktop-en-100.png|A task with its places, radius and speed limit"
  "reminders-desktop-en-100.png|Reminders of the tasks you came near"
  "main-fix-handset-en-100.png|The same list on a phone")
set(metainfo_screenshots "")
set(TOVRIK_SCREENSHOT_FILES "")
set(screenshot_type default)
foreach(entry IN LISTS TOVRIK_SCREENSHOTS)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 caption)
  list(APPEND TOVRIK_SCREENSHOT_FILES ${file})
  string(APPEND metainfo_screenshots
    "    <screenshot type=\"${screenshot_type}\">\n"
    "      <caption>${caption}</caption>\n"
    "      <image>${TOVRIK_SCREENSHOTS_URL}${file}</image>\n"
    "    </screenshot>\n")
  set(screenshot_type extra)
endforeach()
set(TOVRIK_METAINFO_SCREENSHOTS "${metainfo_screenshots}")
set(TOVRIK_METAINFO ${PROJECT_BINARY_DIR}/res/linux/${TOVRIK_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/res/linux/${TOVRIK_APP_ID}.metainfo.xml.in
  ${TOVRIK_METAINFO} @ONLY)

