# What `cmake --install` puts where, and the files the build writes for it: the manual
# pages, shell completions and the desktop entry's MIME types come from vantrel-cli's
# own tables, the icons from data/vantrel.svg through vantrel-cli's SVG reader.
# Included by the top-level CMakeLists.txt.

# The AppStream id; the desktop entry and the metainfo are named after it. The
# maintainer is what the Debian package names.
set(VANTREL_APP_ID "org.vantrel.Vantrel" CACHE STRING "Reverse-DNS id of the application (desktop entry, AppStream)")
set(VANTREL_MAINTAINER "The Vantrel developers <developers@vantrel.org>" CACHE STRING "Maintainer of the package")
# Debian's zsh looks for the completions of packages here; other systems may want
# share/zsh/site-functions.
set(VANTREL_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions" CACHE STRING
    "Folder of the zsh completion, relative to the prefix")
find_program(GZIP_PROGRAM gzip REQUIRED)
# The window names its desktop entry, so a Wayland desktop shows the entry's icon for it.
target_compile_definitions(vantrel PRIVATE VANTREL_APP_ID="${VANTREL_APP_ID}")

set(DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(VANTREL_DIST_FILES)
set(CLI_OUTPUT_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/cli_output.cmake)

# vantrel_cli_output(OUTPUT ARGS [TEMPLATE file PLACEHOLDER name] [GZIP]): OUTPUT is what
# `vantrel-cli ARGS` prints, or the template with it in place of PLACEHOLDER.
function(vantrel_cli_output output args)
  cmake_parse_arguments(PARSE_ARGV 2 opt "GZIP" "TEMPLATE;PLACEHOLDER" "")
  set(command ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:vantrel-cli> "-DARGS=${args}" -DOUTPUT=${output})
  set(depends vantrel-cli ${CLI_OUTPUT_SCRIPT})
  set(outputs ${output})
  if(opt_TEMPLATE)
    list(APPEND command -DTEMPLATE=${opt_TEMPLATE} -DPLACEHOLDER=${opt_PLACEHOLDER})
    list(APPEND depends ${opt_TEMPLATE})
  endif()
  if(opt_GZIP)
    list(APPEND command -DGZIP=${GZIP_PROGRAM})
    list(APPEND outputs ${output}.gz)
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}/completions ${DIST_DIR}/man
    COMMAND ${command} -P ${CLI_OUTPUT_SCRIPT}
    DEPENDS ${depends}
    COMMENT "Writing ${output}" VERBATIM)
  set(VANTREL_DIST_FILES ${VANTREL_DIST_FILES} ${outputs} PARENT_SCOPE)
endfunction()

vantrel_cli_output(${DIST_DIR}/man/vantrel-cli.1 "options --man vantrel-cli" GZIP)
vantrel_cli_output(${DIST_DIR}/man/vantrel.1 "options --man vantrel" GZIP)
vantrel_cli_output(${DIST_DIR}/completions/vantrel-cli "options --completion bash")
vantrel_cli_output(${DIST_DIR}/completions/_vantrel-cli "options --completion zsh")
vantrel_cli_output(${DIST_DIR}/completions/vantrel-cli.fish "options --completion fish")
vantrel_cli_output(${DIST_DIR}/${VANTREL_APP_ID}.desktop "options --mime-types"
  TEMPLATE ${CMAKE_SOURCE_DIR}/dist/vantrel.desktop.in PLACEHOLDER @VANTREL_MIME_TYPES@)

# The icon in the fixed sizes of the hicolor theme, from the drawing of its natural
# size (128) down; larger sizes use the scalable drawing itself.
set(VANTREL_ICON_SIZES 16 22 24 32 48 64 128)
foreach(size ${VANTREL_ICON_SIZES})
  set(folder ${DIST_DIR}/icons/hicolor/${size}x${size}/apps)
  add_custom_command(OUTPUT ${folder}/vantrel.png
    COMMAND $<TARGET_FILE:vantrel-cli> convert -q -f png --png-bit-depth 32 --resize ${size}x${size}
            --filter bicubic --on-collision overwrite -o ${folder} ${CMAKE_SOURCE_DIR}/data/vantrel.svg
    DEPENDS vantrel-cli ${CMAKE_SOURCE_DIR}/data/vantrel.svg
    COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND VANTREL_DIST_FILES ${folder}/vantrel.png)
endforeach()

# The metainfo and the package's change log carry the version and its release day.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/metainfo.cmake)
execute_process(COMMAND date -u -R -d "${VANTREL_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE VANTREL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
set(VANTREL_SCREENSHOT_URL "" CACHE STRING
    "Web address where the pictures of docs/screenshots are published, for the metainfo's screenshots")
set(SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(OUTPUT ${DIST_DIR}/${VANTREL_APP_ID}.metainfo.xml)
include(${CMAKE_SOURCE_DIR}/scripts/metainfo.cmake)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${DIST_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${DIST_DIR}/doc/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -f -k ${DIST_DIR}/doc/changelog
  DEPENDS ${DIST_DIR}/doc/changelog VERBATIM)
list(APPEND VANTREL_DIST_FILES ${DIST_DIR}/doc/changelog.gz)

add_custom_target(vantrel_dist ALL DEPENDS ${VANTREL_DIST_FILES})
add_dependencies(vantrel_dist vantrel_manual vantrel_translations)

# ---------------------------------------------------------------- install rules
install(TARGETS vantrel vantrel-cli RUNTIME DESTINATION ${VANTREL_PROGRAMS_INSTALL_DIR})
install(TARGETS vantrel-launcher vantrel-cli-launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The libraries of the rarer formats, opened on first use (codec_libraries.h).
install(TARGETS vantrel_codec_libraries LIBRARY DESTINATION ${VANTREL_CODECS_INSTALL_DIR})
# The data the programs read at run time, as the build tree holds it beside them (the
# compiled translations and the written manual included, their sources left out).
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel/data
        PATTERN "*.ts" EXCLUDE
        PATTERN "*.in" EXCLUDE)
install(FILES ${DIST_DIR}/man/vantrel.1.gz ${DIST_DIR}/man/vantrel-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${DIST_DIR}/completions/vantrel-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${DIST_DIR}/completions/_vantrel-cli DESTINATION ${VANTREL_ZSH_COMPLETION_DIR})
install(FILES ${DIST_DIR}/completions/vantrel-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES ${DIST_DIR}/${VANTREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST_DIR}/${VANTREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${DIST_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/data/vantrel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${DIST_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
