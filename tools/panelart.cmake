# Pictures of the shell's dialogs and panels (data/bilder), drawn by our own code; the previews of the
# display options are made from the tables, rooms and card backs of the texture set.
add_executable(panelart ${CMAKE_CURRENT_SOURCE_DIR}/panelart.cpp ${CMAKE_CURRENT_SOURCE_DIR}/uiart.cpp)
target_compile_options(panelart PRIVATE -fexec-charset=UTF-8)
target_include_directories(panelart PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(panelart PRIVATE PkgConfig::CAIRO Freetype::Freetype JPEG::JPEG m)
set_target_properties(panelart PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(PANELART_DIR ${DEZOD_DATA_DIR}/bilder)
set(PANELART_OUTPUTS)
foreach(f aussetz dran ziehen klopfen schieben r1 r2 f110 f111 f112 f_u0 f_u1 f_u2 f_u3 f_u4 f_u5 logo1 logo2
    f_fox f_karl f_karlx f_dullefang f_sau f_dk f_tout f_hochzeit f_x f_p9 f_p10 f_p11 f_s1 f_s2 f_s3 f_s4
    f_s5_1 f_s6_1 f_s7_1 f_s8_1 f_s5_2 f_s6_2 f_s7_2 f_s8_2 f_s5_3 f_s6_3 f_s7_3 f_s8_3 f_j1 f_j2 f_j3)
  list(APPEND PANELART_OUTPUTS ${PANELART_DIR}/${f}.jpg ${PANELART_DIR}/${f}a.bmp)
endforeach()
foreach(f logo3 hl_tische hl_raeume hl_karten)
  list(APPEND PANELART_OUTPUTS ${PANELART_DIR}/${f}.bmp ${PANELART_DIR}/${f}a.bmp)
endforeach()
list(APPEND PANELART_OUTPUTS ${PANELART_DIR}/menu2.jpg)

add_custom_command(OUTPUT ${PANELART_OUTPUTS}
  COMMAND panelart ${PANELART_DIR} ${DEZOD_DATA_DIR}/bilder/5
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  DEPENDS panelart cardart_data /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  COMMENT "Drawing the pictures of the dialogs and panels"
  VERBATIM)
add_custom_target(panelart_data ALL DEPENDS ${PANELART_OUTPUTS})
