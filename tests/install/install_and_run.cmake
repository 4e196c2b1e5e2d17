# Installs the built game into a scratch prefix, then runs the installed binary headless from
# an unrelated folder: it must find its own installed content and open the menu.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch dir> -P install_and_run.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

foreach(f bin/ropeworks share/ropeworks/scenes/START.json share/ropeworks/audio/click.wav
          share/applications/ropeworks.desktop share/icons/hicolor/256x256/apps/ropeworks.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# A scene only the installed content has: found only if the game looks next to itself,
# not in the source tree it was built from.
file(READ ${PREFIX}/share/ropeworks/scenes/START.json menu)
string(REGEX REPLACE "\"scene\": *\"START\"" "\"scene\": \"installed_only\"" menu "${menu}")
file(WRITE ${PREFIX}/share/ropeworks/scenes/installed_only.json "${menu}")

set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
function(run_installed scene)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=RW_CONTENT XDG_DATA_HOME=${PREFIX}/data
            ${PREFIX}/bin/ropeworks --headless --scene ${scene} --frames 30
            --screenshot ${elsewhere}/${scene}.png --dump ${elsewhere}/${scene}.json
    WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed ropeworks --scene ${scene} failed (${rc}):\n${out}")
  endif()
  if(NOT EXISTS ${elsewhere}/${scene}.png)
    message(FATAL_ERROR "installed ropeworks --scene ${scene} wrote no screenshot")
  endif()
  file(READ ${elsewhere}/${scene}.json dump)
  if(NOT dump MATCHES "Play")
    message(FATAL_ERROR "installed ropeworks --scene ${scene} did not open the menu")
  endif()
endfunction()
run_installed(START)
run_installed(installed_only)
