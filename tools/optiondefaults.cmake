# Installed state files of the games' option dialogs and the presets of their rules pages
# (data/settings/di_<n>.dco, di_<n>_def.dco, di_<n>_def2.dco), written from the dialogs themselves.
add_executable(optiondefaults ${CMAKE_CURRENT_SOURCE_DIR}/optiondefaults.cpp)
target_link_libraries(optiondefaults PRIVATE dezodcore)
set_target_properties(optiondefaults PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(OPTIONDEFAULTS_STAMP ${CMAKE_BINARY_DIR}/tools/optiondefaults.stamp)
add_custom_command(OUTPUT ${OPTIONDEFAULTS_STAMP}
  COMMAND optiondefaults ${DEZOD_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${OPTIONDEFAULTS_STAMP}
  DEPENDS optiondefaults
  COMMENT "Writing the option dialogs' state and preset files")
add_custom_target(optiondefaults_data ALL DEPENDS ${OPTIONDEFAULTS_STAMP})
