# cmake -DREPORT=<vsl-report> -DWINDOW=<vellum-saves-list> [-DCHROMIUM=<chromium>] -DSAVES=<folder of saves>
#       -DWORK=<folder> -DPICTURES=<folder> -P DocsPictures.cmake
# The pictures of a round with a title and a file left out, and of a season of two rounds, from the saves
# in SAVES, in each language:
# - the window itself (--screenshot, with the round's settings file and the season archive):
#   WORK/window-<language>/<page>.png and Season.png;
# - with CHROMIUM, the web pages in a headless browser at a desktop's and a phone's width: the plain
#   standings page, the round's page and the season page, WORK/<page>-<language>-<width>.png.
# The pictures the README and the guides show are copied into PICTURES (the Russian ones into
# PICTURES/ru): standings-page.png (English only), round-page.png, season-page.png, round-window.png
# (the Ladder page) and season-window.png.

# Runs a command in the saves' folder, or stops saying that `what` went wrong and what the command said.
function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SAVES} RESULT_VARIABLE status OUTPUT_QUIET
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} (exit status ${status}): ${errors}")
  endif()
endfunction()

# WORK/<page>-<language>.html as vsl-report writes it with the options that follow, and its photographs.
function(page name language what)
  run("vsl-report could not write the ${language} ${what}"
      ${REPORT} --format html --language ${language} --output ${WORK}/${name}-${language}.html ${ARGN})
  if(CHROMIUM)
    photograph(${name} ${language} "${what}")
  endif()
endfunction()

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

file(GLOB saves RELATIVE ${SAVES} ${SAVES}/*.Save)
list(SORT saves)
# The window is given ./Anna.Save and the like, so that its Path field shows "." and not this machine's
# folders; vsl-report the bare names, which its pages show.
list(TRANSFORM saves PREPEND ./ OUTPUT_VARIABLE windowSaves)
list(SUBLIST saves 0 4 firstFour)
file(MAKE_DIRECTORY ${WORK})

# The round: its title and the file left out with the reason, in the language of its pictures.
set(title_en "Round 2")
set(reason_en "Cheat: reloads")
set(title_ru "Тур 2")
set(reason_ru "Cheat: перезагрузки")
set(leftOut Clara.Save)
set(env_en LANG=C LC_ALL=C)
set(env_ru LANGUAGE=ru LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)

foreach(language en ru)
  set(out ${PICTURES})
  if(language STREQUAL "ru")
    set(out ${PICTURES}/ru)
  endif()
  # The season: round 1 every save, round 2 the first four (so three of them come again) with the file
  # left out; both keep the titles the archive gives.
  set(season ${WORK}/season-${language}.vsls)
  file(REMOVE ${season})
  run("vsl-report could not add round 1 to the ${language} season" ${REPORT} --season ${season} --add-round ${saves})
  run("vsl-report could not add round 2 to the ${language} season"
      ${REPORT} --season ${season} --add-round --leave-out "${leftOut}=${reason_${language}}" ${firstFour})
  # The window.
  set(settings ${WORK}/round-${language}.json)
  file(WRITE ${settings} "{\"version\": 1, \"round\": {\"title\": \"${title_${language}}\", "
                         "\"leftOut\": {\"${leftOut}\": \"${reason_${language}}\"}}}\n")
  set(shots ${WORK}/window-${language})
  file(REMOVE_RECURSE ${shots})
  run("the window could not take the ${language} pictures of the round and the season"
      ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen TZ=UTC ${env_${language}}
      ${WINDOW} --screenshot ${shots} --settings ${settings} --season ${season} ${windowSaves})
  file(COPY_FILE ${shots}/Ladder.png ${out}/round-window.png)
  file(COPY_FILE ${shots}/Season.png ${out}/season-window.png)
  # The pages as vsl-report writes them.
  page(standings ${language} "standings page" ${saves})
  page(round ${language} "round's page" --title "${title_${language}}" --leave-out "${leftOut}=${reason_${language}}"
       ${saves})
  page(season ${language} "season page" --season ${season})
  if(CHROMIUM)
    file(COPY_FILE ${WORK}/round-${language}-1280.png ${out}/round-page.png)
    file(COPY_FILE ${WORK}/season-${language}-1280.png ${out}/season-page.png)
  endif()
endforeach()
if(CHROMIUM)
  file(COPY_FILE ${WORK}/standings-en-1280.png ${PICTURES}/standings-page.png)
endif()
