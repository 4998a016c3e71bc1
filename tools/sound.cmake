# Effects, music and the opponents' voices (data/sound, data/music), made by our own generators.
add_executable(soundart
  ${CMAKE_CURRENT_SOURCE_DIR}/soundart.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/soundart_dsp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/soundart_effects.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/soundart_music.cpp)
target_include_directories(soundart PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(soundart PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The voices are named by the program's own rule, so the generator shares that code.
add_executable(voicegen ${CMAKE_CURRENT_SOURCE_DIR}/voicegen.cpp
  ${CMAKE_SOURCE_DIR}/controller/soundname.cpp ${CMAKE_SOURCE_DIR}/platform/cp1252.cpp)
target_include_directories(voicegen PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(voicegen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

find_program(SOX sox REQUIRED)
find_program(ESPEAK espeak-ng REQUIRED)

set(SOUND_DIR ${DEZOD_DATA_DIR}/sound)
set(MUSIC_DIR ${DEZOD_DATA_DIR}/music)
set(EFFECT_FILES up down over _leg _leg2 _leg3 _sel _sel2 _zieh _zieh2 _zieh3 _x applaus applaushigh
  _cleg _cleg2 _eleg poch poch2 poch3)
set(EFFECT_OUTPUTS)
foreach(f IN LISTS EFFECT_FILES)
  list(APPEND EFFECT_OUTPUTS ${SOUND_DIR}/${f}.wav)
endforeach()
add_custom_command(OUTPUT ${EFFECT_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SOUND_DIR}
  COMMAND soundart effects ${SOUND_DIR}
  DEPENDS soundart
  COMMENT "Synthesising the sound effects"
  VERBATIM)

# Music as Ogg Vorbis: synthesised, given a room by sox, and encoded by sox's Vorbis writer.
set(MUSIC_OUTPUTS)
foreach(t 1 2)
  set(wav ${CMAKE_BINARY_DIR}/tools/music${t}.wav)
  add_custom_command(OUTPUT ${MUSIC_DIR}/1${t}.ogg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MUSIC_DIR}
    COMMAND soundart music ${t} ${wav}
    COMMAND ${SOX} -R ${wav} -C 4 ${MUSIC_DIR}/1${t}.ogg reverb 45 50 75 gain -n -1.5
    COMMAND ${CMAKE_COMMAND} -E remove ${wav}
    DEPENDS soundart
    COMMENT "Composing music track ${t}"
    VERBATIM)
  list(APPEND MUSIC_OUTPUTS ${MUSIC_DIR}/1${t}.ogg)
endforeach()

set(VOICE_SOURCES)
foreach(v 1 2 3 4 5 6)
  list(APPEND VOICE_SOURCES ${CMAKE_SOURCE_DIR}/data/sound/${v}/codes.txt)
endforeach()
set(VOICE_STAMP ${CMAKE_BINARY_DIR}/tools/voices.stamp)
add_custom_command(OUTPUT ${VOICE_STAMP}
  COMMAND voicegen ${CMAKE_SOURCE_DIR}/data/sound ${CMAKE_CURRENT_SOURCE_DIR}/voicewords.txt ${SOUND_DIR}
    ${CMAKE_BINARY_DIR}/soundcache
  COMMAND ${CMAKE_COMMAND} -E touch ${VOICE_STAMP}
  DEPENDS voicegen ${VOICE_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/voicewords.txt
  COMMENT "Speaking the opponents' voices"
  VERBATIM)
add_custom_target(sound_data ALL DEPENDS ${EFFECT_OUTPUTS} ${MUSIC_OUTPUTS} ${VOICE_STAMP})
