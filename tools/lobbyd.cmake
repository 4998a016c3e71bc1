# The lobby service for internet play: a program of its own beside the game.
add_executable(dezod-lobbyd ${CMAKE_CURRENT_SOURCE_DIR}/lobbyd.cpp)
target_link_libraries(dezod-lobbyd PRIVATE dezod_net)
