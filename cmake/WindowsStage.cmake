# cmake -DSTAGE=<dir> -DSOURCE=<source tree> -DLICENCES=<dir> -DSTRIP=<strip> -DPROGRAMS=<exe;...>
#       -P WindowsStage.cmake
# The files of the Windows zip and installer, gathered in STAGE: the programs (stripped), the guides with
# their pictures, the programs' licence and the licences of what the programs carry inside them.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/licences)
foreach(program ${PROGRAMS})
  get_filename_component(name ${program} NAME)
  file(COPY_FILE ${program} ${STAGE}/${name})
  if(STRIP)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${STAGE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
file(COPY_FILE ${SOURCE}/docs/guide.md ${STAGE}/guide.md)
file(COPY_FILE ${SOURCE}/docs/guide.ru.md ${STAGE}/guide.ru.md)
file(COPY ${SOURCE}/docs/screenshots DESTINATION ${STAGE} FILES_MATCHING PATTERN "*.png")
file(COPY_FILE ${SOURCE}/COPYING ${STAGE}/COPYING.txt)
file(COPY_FILE ${SOURCE}/packaging/windows/THIRD-PARTY.txt ${STAGE}/licences/THIRD-PARTY.txt)
if(NOT IS_DIRECTORY ${LICENCES})
  message(FATAL_ERROR "${LICENCES} holds no licence texts: run packaging/windows/build-toolchain.sh")
endif()
file(COPY ${LICENCES}/ DESTINATION ${STAGE}/licences)
