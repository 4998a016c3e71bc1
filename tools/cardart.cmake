# Card faces, backs, chips and table environments, drawn by our own code into the data folder.
set(CARDART_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/cardart.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/cardart_draw.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/cardart_cards.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/cardart_backs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/cardart_table.cpp)
add_executable(cardart ${CARDART_SOURCES})
# The pictures carry no text of the program, so the generator keeps its literals in UTF-8 for Cairo.
target_compile_options(cardart PRIVATE -fexec-charset=UTF-8)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(cardart PRIVATE PkgConfig::CAIRO PkgConfig::FONTCONFIG JPEG::JPEG)
set_target_properties(cardart PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(CARDART_TEX ${DEZOD_DATA_DIR}/bilder/5)
set(CARDART_OUTPUTS)
foreach(k 0 1 2)
  list(APPEND CARDART_OUTPUTS ${CARDART_TEX}/kb${k}.dat ${CARDART_TEX}/kbp${k}.dat)
endforeach()
foreach(k 0 1 2 3 4 5 6 7 8)
  list(APPEND CARDART_OUTPUTS ${CARDART_TEX}/h${k}.jpg ${CARDART_TEX}/hr${k}.jpg)
endforeach()
list(APPEND CARDART_OUTPUTS ${CARDART_TEX}/kbp.dat ${CARDART_TEX}/j0.dat ${CARDART_TEX}/j2.dat ${CARDART_TEX}/a.bmp
  ${CARDART_TEX}/ha.bmp ${CARDART_TEX}/s0.jpg
  ${CARDART_TEX}/chips.jpg ${CARDART_TEX}/chips_.jpg ${CARDART_TEX}/chipk.jpg
  ${CARDART_TEX}/_echips.jpg ${CARDART_TEX}/_echipk.jpg ${CARDART_TEX}/chips2.jpg ${CARDART_TEX}/chipk2.jpg)
foreach(s 1 2 3 4)
  list(APPEND CARDART_OUTPUTS ${DEZOD_DATA_DIR}/bilder/f1${s}.jpg ${DEZOD_DATA_DIR}/bilder/f2${s}.jpg)
endforeach()
foreach(e 1 2 3 4 5)
  foreach(f tisch.jpg tisch3.jpg tischlm.jpg out.jpg boden.jpg param.txt)
    list(APPEND CARDART_OUTPUTS ${CARDART_TEX}/env${e}/${f})
  endforeach()
endforeach()
add_custom_command(OUTPUT ${CARDART_OUTPUTS}
  COMMAND cardart ${DEZOD_DATA_DIR}
  DEPENDS cardart
  COMMENT "Drawing card and table pictures"
  VERBATIM)
add_custom_target(cardart_data ALL DEPENDS ${CARDART_OUTPUTS})
