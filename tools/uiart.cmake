# Framework pictures and texture fonts (data/tessera), drawn by our own code.
add_executable(uiart
  ${CMAKE_CURRENT_SOURCE_DIR}/uiart.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uiartmain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uiartfont.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uiartpanels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uiartpictures.cpp)
# Text in the pictures is set from UTF-8 literals.
target_compile_options(uiart PRIVATE -fexec-charset=UTF-8)
target_include_directories(uiart PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(uiart PRIVATE PkgConfig::CAIRO Freetype::Freetype JPEG::JPEG m)
set_target_properties(uiart PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(UIART_DIR ${DEZOD_DATA_DIR}/tessera)
set(UIART_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(UIART_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(UIART_OUTPUTS ${UIART_DIR}/f.cwi)
set(UIART_MASKED font1 font2 font3 font elem titel titel2 detail border logo)
foreach(n RANGE 0 11)
  list(APPEND UIART_MASKED surface${n})
endforeach()
foreach(f IN LISTS UIART_MASKED)
  list(APPEND UIART_OUTPUTS ${UIART_DIR}/${f}.bmp ${UIART_DIR}/${f}a.bmp)
endforeach()
list(APPEND UIART_OUTPUTS ${UIART_DIR}/back.bmp ${UIART_DIR}/cm1.bmp ${UIART_DIR}/logo2.bmp
  ${UIART_DIR}/load0.jpg ${UIART_DIR}/load0a.bmp ${UIART_DIR}/load1.jpg ${UIART_DIR}/load1a.bmp)

add_custom_command(OUTPUT ${UIART_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${UIART_DIR}
  COMMAND uiart ${UIART_DIR} ${UIART_FONT_REGULAR} ${UIART_FONT_BOLD}
  DEPENDS uiart ${UIART_FONT_REGULAR} ${UIART_FONT_BOLD}
  COMMENT "Drawing the framework pictures and texture fonts"
  VERBATIM)
add_custom_target(uiart_data ALL DEPENDS ${UIART_OUTPUTS})
