# cmake -DREPORT=<vsl-report> -DCHROMIUM=<chromium> -DSAVES=<folder of saves> -DWORK=<folder>
#       -DPICTURE=<png> -P PhotographPage.cmake
# The standings page of the saves in a headless browser, in each language at a desktop's and a phone's
# width: WORK/standings-<language>-<width>.png; the English desktop picture also becomes PICTURE.
# Photographs WORK/<page>-<language>.html in headless Chromium at both widths:
# WORK/<page>-<language>-<width>.png.
function(photograph page language what)
  foreach(size 1280,1500 390,1500)
    string(REGEX REPLACE ",.*" "" width ${size})
    set(png ${WORK}/${page}-${language}-${width}.png)
    execute_process(COMMAND ${CHROMIUM} --headless --no-sandbox --disable-gpu --hide-scrollbars
                            --screenshot=${png} --window-size=${size} file://${WORK}/${page}-${language}.html
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT EXISTS ${png})
      message(FATAL_ERROR "${CHROMIUM} could not photograph the ${language} ${what} at ${width} pixels")
    endif()
  endforeach()
endfunction()

file(GLOB saves ${SAVES}/*.Save)
list(SORT saves)
file(MAKE_DIRECTORY ${WORK})
foreach(language en ru)
  execute_process(COMMAND ${REPORT} --format html --language ${language} --output ${WORK}/standings-${language}.html
                          ${saves}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vsl-report could not write the ${language} page")
  endif()
  photograph(standings ${language} page)
endforeach()
file(COPY_FILE ${WORK}/standings-en-1280.png ${PICTURE})

# The season page of two rounds made from the same saves (all of them, then the first four, which the
# page lists as submitted again), in each language at both widths: WORK/season-<language>-<width>.png;
# the English desktop picture also becomes season-page.png beside PICTURE.
set(season ${WORK}/season.vsls)
file(REMOVE ${season})
list(SUBLIST saves 0 4 firstFour)
foreach(round "1;${saves}" "2;${firstFour}")
  list(POP_FRONT round number)
  execute_process(COMMAND ${REPORT} --season ${season} --add-round --title "Round ${number}" ${round}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vsl-report could not add round ${number} to the season")
  endif()
endforeach()
foreach(language en ru)
  execute_process(COMMAND ${REPORT} --season ${season} --format html --language ${language}
                          --output ${WORK}/season-${language}.html
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vsl-report could not write the ${language} season page")
  endif()
  photograph(season ${language} "season page")
endforeach()
get_filename_component(pictures ${PICTURE} DIRECTORY)
file(COPY_FILE ${WORK}/season-en-1280.png ${pictures}/season-page.png)
