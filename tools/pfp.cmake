# The pre-flop table of Poker (data/pfp.txt), played out with the program's own hand evaluator.
add_executable(pfpgen ${CMAKE_CURRENT_SOURCE_DIR}/pfpgen.cpp)
target_link_libraries(pfpgen PRIVATE dezodcore)
set_target_properties(pfpgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(OUTPUT ${DEZOD_DATA_DIR}/pfp.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEZOD_DATA_DIR}
  COMMAND pfpgen ${DEZOD_DATA_DIR}
  DEPENDS pfpgen
  COMMENT "Playing out the pre-flop table")
add_custom_target(pfp_data ALL DEPENDS ${DEZOD_DATA_DIR}/pfp.txt)
