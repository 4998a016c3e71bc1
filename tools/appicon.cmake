# The desktop icon, in the sizes of the icon theme (not part of the program's data folder).
add_executable(appicon ${CMAKE_CURRENT_SOURCE_DIR}/appicon.cpp)
target_link_libraries(appicon PRIVATE PkgConfig::CAIRO m)
set_target_properties(appicon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(DEZOD_ICON_DIR ${CMAKE_BINARY_DIR}/desktop/icons/hicolor)
set(DEZOD_ICON_SIZES 16 24 32 48 64 128 256)
set(APPICON_OUTPUTS)
foreach(n IN LISTS DEZOD_ICON_SIZES)
  list(APPEND APPICON_OUTPUTS ${DEZOD_ICON_DIR}/${n}x${n}/apps/dezod.png)
endforeach()
add_custom_command(OUTPUT ${APPICON_OUTPUTS}
  COMMAND appicon ${DEZOD_ICON_DIR} ${DEZOD_ICON_SIZES}
  DEPENDS appicon
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(appicon_data ALL DEPENDS ${APPICON_OUTPUTS})
