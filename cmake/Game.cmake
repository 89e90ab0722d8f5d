# The game library: start-up, save store, shared scene frame and every subsystem's scenes.
file(GLOB_RECURSE QV_GAME_SOURCES CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/app/*.cpp"
     "${PROJECT_SOURCE_DIR}/save/*.cpp"
     "${PROJECT_SOURCE_DIR}/ui/*.cpp"
     "${PROJECT_SOURCE_DIR}/scenes/*.cpp")
add_library(qv_game STATIC ${QV_GAME_SOURCES})
target_link_libraries(qv_game PUBLIC qv_engine)
