# Writes the AppStream metainfo from dist/vantrel.metainfo.xml.in. Included by
# cmake/install.cmake at configure time, and run on its own by the tests:
#
#   cmake -DSOURCE_DIR=<repository> -DOUTPUT=<file> -DVANTREL_APP_ID=<id>
#         -DPROJECT_VERSION=<x.y.z> -DVANTREL_RELEASE_DATE=<yyyy-mm-dd>
#         [-DVANTREL_SCREENSHOT_URL=<https address of docs/screenshots>] -P scripts/metainfo.cmake
#
# Software centres show screenshots only from a web address, so the block of screenshots
# is written only when the build is told where the pictures of docs/screenshots are
# published (VANTREL_SCREENSHOT_URL); without one the metainfo has none.

# The pictures in the order a software centre shows them (the first is the default one),
# each with its caption.
set(VANTREL_SCREENSHOT_TABLE
  "window-thumbnails.png|A folder of photos as thumbnails, with the output formats"
  "window-preview.png|The live preview of the selected photo, with the resize settings"
  "window-french.png|The window in French, with the JPEG options")

set(VANTREL_SCREENSHOTS "")
if(VANTREL_SCREENSHOT_URL)
  string(REGEX REPLACE "/+$" "" base "${VANTREL_SCREENSHOT_URL}")
  set(kind " type=\"default\"")
  string(APPEND VANTREL_SCREENSHOTS "  <screenshots>\n")
  foreach(row IN LISTS VANTREL_SCREENSHOT_TABLE)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 picture)
    list(GET fields 1 caption)
    string(APPEND VANTREL_SCREENSHOTS
      "    <screenshot${kind}>\n"
      "      <caption>${caption}</caption>\n"
      "      <image type=\"source\">${base}/${picture}</image>\n"
      "    </screenshot>\n")
    set(kind "")
  endforeach()
  string(APPEND VANTREL_SCREENSHOTS "  </screenshots>\n")
endif()

configure_file(${SOURCE_DIR}/dist/vantrel.metainfo.xml.in ${OUTPUT} @ONLY)
