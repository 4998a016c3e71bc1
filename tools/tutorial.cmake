# The Dezod tutorial: its narration spoken with espeak-ng into data/music, then the script played on
# the program's own form, which deals the chapter games, saves the prepared games for going back and
# writes the script with its moves as the player reads them (data/help).
add_executable(narration ${CMAKE_CURRENT_SOURCE_DIR}/narration.cpp ${CMAKE_SOURCE_DIR}/platform/cp1252.cpp)
target_include_directories(narration PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(narration PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# Beside the program, so that it finds the data folder as the program does.
add_executable(tutorialgames ${CMAKE_CURRENT_SOURCE_DIR}/tutorialgames.cpp)
target_link_libraries(tutorialgames PRIVATE dezodcore)

set(TUTORIAL_SOURCE ${CMAKE_SOURCE_DIR}/data/tutorial/rummy.tut)
set(TUTORIAL_NARRATED ${CMAKE_BINARY_DIR}/tools/rummyt.narrated)
add_custom_command(OUTPUT ${TUTORIAL_NARRATED} ${DEZOD_DATA_DIR}/music/rummy.ogg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEZOD_DATA_DIR}/music
  COMMAND narration ${TUTORIAL_SOURCE} ${TUTORIAL_NARRATED} ${DEZOD_DATA_DIR}/music/rummy.ogg
    ${CMAKE_BINARY_DIR}/soundcache/narration
  DEPENDS narration ${TUTORIAL_SOURCE}
  COMMENT "Speaking the tutorial's narration"
  VERBATIM)
set(TUTORIAL_STAMP ${CMAKE_BINARY_DIR}/tools/tutorialgames.stamp)
add_custom_command(OUTPUT ${TUTORIAL_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    $<TARGET_FILE:tutorialgames> ${TUTORIAL_NARRATED}
  COMMAND ${CMAKE_COMMAND} -E touch ${TUTORIAL_STAMP}
  DEPENDS tutorialgames ${TUTORIAL_NARRATED}
  COMMENT "Playing the tutorial through for its prepared games"
  VERBATIM)
add_custom_target(tutorial_data ALL DEPENDS ${TUTORIAL_STAMP})
add_dependencies(tutorial_data textdata uiart_data cardart_data panelart_data dcodefaults_data optiondefaults_data
  sound_data appicon_data)
