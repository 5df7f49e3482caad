# The Windows distribution (`make windows`): build-windows/vellum-saves-list-<version>-win64.zip, the two
# programs with the guides and the licence texts, and vellum-saves-list-<version>-win64-setup.exe, an
# installer made with NSIS (packaging/windows/installer.nsi) that installs the same files for the
# current user.

set(VSL_WINDOWS_NAME vellum-saves-list-${PROJECT_VERSION}-win64)
set(VSL_WINDOWS_STAGE ${CMAKE_BINARY_DIR}/stage/${VSL_WINDOWS_NAME})
find_program(VSL_MAKENSIS makensis)
find_program(VSL_WINDOWS_STRIP NAMES x86_64-w64-mingw32-strip strip)

if(TARGET vellum-saves-list)
  set(VSL_INSTALLER_COMMAND)
  if(VSL_MAKENSIS)
    set(VSL_INSTALLER_COMMAND
        COMMAND ${VSL_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${VSL_WINDOWS_STAGE}
                -DOUTFILE=${CMAKE_BINARY_DIR}/${VSL_WINDOWS_NAME}-setup.exe
                ${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi)
  else()
    message(WARNING "makensis not found (Debian package nsis): `make windows` makes the zip only")
  endif()
  add_custom_target(windows_package
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${VSL_WINDOWS_STAGE} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DLICENCES=${VSL_WINDOWS_PREFIX}/share/licenses -DSTRIP=${VSL_WINDOWS_STRIP}
            "-DPROGRAMS=$<TARGET_FILE:vellum-saves-list>;$<TARGET_FILE:vsl-report>"
            -P ${PROJECT_SOURCE_DIR}/cmake/WindowsStage.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${VSL_WINDOWS_NAME}.zip
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/stage
            ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${VSL_WINDOWS_NAME}.zip --format=zip ${VSL_WINDOWS_NAME}
    ${VSL_INSTALLER_COMMAND}
    DEPENDS vellum-saves-list vsl-report
    COMMENT "Packing ${VSL_WINDOWS_NAME}.zip and its installer"
    VERBATIM)
endif()
