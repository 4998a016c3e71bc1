# Installed option files of the framework dialogs (data/tessera/tsropt.dco, tsrgraph.dco), written
# by the dialog builder itself so that they always match the dialogs' element order.
add_executable(dcodefaults ${CMAKE_CURRENT_SOURCE_DIR}/dcodefaults.cpp)
target_link_libraries(dcodefaults PRIVATE dezodcore)
set_target_properties(dcodefaults PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(DCODEFAULTS_OUTPUTS ${DEZOD_DATA_DIR}/tessera/tsropt.dco ${DEZOD_DATA_DIR}/tessera/tsrgraph.dco)
add_custom_command(OUTPUT ${DCODEFAULTS_OUTPUTS}
  COMMAND dcodefaults ${DEZOD_DATA_DIR}
  DEPENDS dcodefaults
  COMMENT "Writing the default option files")
add_custom_target(dcodefaults_data ALL DEPENDS ${DCODEFAULTS_OUTPUTS})
