# Which layer may include which: engine/ includes no Qt and nothing of another layer;
# profile/ (the settings file) only the engine and Qt Core, never a widget; solver/ only the
# engine, no Qt, and of the settings file only profile/HelpLanguage.h and SettingsPlace.h,
# which velmora-solve's main.cpp needs for the language of --help; view/ nothing of shell/ (the window, the
# dialogs, the run), of the settings file or of the solver; shell/ of the solver only the
# hint's face (solver/Hint.h, HintRun.h, Verdict.h), which includes no search header. Included by the top
# CMakeLists.txt, so a breach stops the configuration, and run as a test with
#   cmake -DVELMORA_SOURCE_DIR=<source folder> -P tools/check-layers.cmake
if(NOT DEFINED VELMORA_SOURCE_DIR)
  set(VELMORA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
endif()

# An include matching forbidden_regex breaches the layer, unless it names a header in the
# optional list of allowed ones.
function(velmora_check_layer layer forbidden_regex what)
  file(GLOB files ${VELMORA_SOURCE_DIR}/${layer}/*.cpp ${VELMORA_SOURCE_DIR}/${layer}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${forbidden_regex})")
    foreach(allowed ${ARGN})
      list(FILTER hits EXCLUDE REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${allowed}[>\"]")
    endforeach()
    if(hits)
      message(FATAL_ERROR "${file} includes ${what}, which ${layer}/ must not know:\n${hits}")
    endif()
  endforeach()
endfunction()

velmora_check_layer(engine "([^>\"]*/)?(profile|solver|view|shell)/|Q"
                    "a header of another layer or of Qt")
velmora_check_layer(profile "([^>\"]*/)?(solver|view|shell)/|QtWidgets|QtGui|QWidget|QApplication|QGuiApplication|QDialog|QMainWindow|QLabel|QPainter|QPixmap|QFont"
                    "a header of the solver, the view, the shell or Qt's widgets")
velmora_check_layer(solver "([^>\"]*/)?(profile|view|shell)/|Q" "a header of another layer or of Qt"
                    "profile/HelpLanguage\\.h" "profile/SettingsPlace\\.h")
velmora_check_layer(view "([^>\"]*/)?(profile|solver|shell)/"
                    "a header of the shell, the settings file or the solver")
# The window sees the solver through the hint's face alone: the hint, its run and the
# verdict, which include nothing of the search themselves.
velmora_check_layer(shell "([^>\"]*/)?solver/" "a header of the search"
                    "solver/Hint\\.h" "solver/HintRun\\.h" "solver/Verdict\\.h")
foreach(face Hint.h HintRun.h Verdict.h)
  file(STRINGS ${VELMORA_SOURCE_DIR}/solver/${face} hits
       REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]solver/")
  list(FILTER hits EXCLUDE REGEX "solver/(Hint|HintRun|Verdict)\\.h")
  if(hits)
    message(FATAL_ERROR "solver/${face}, which the window includes, includes a header of the "
                        "search:\n${hits}")
  endif()
endforeach()
# The benchmarks' own library, like the solver's, knows no window, view, settings or Qt.
velmora_check_layer(bench/solver "([^>\"]*/)?(profile|view|shell)/|Q"
                    "a header of another layer or of Qt")
