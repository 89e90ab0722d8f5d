# Compile options shared by every target of the project.
add_library(qv_options INTERFACE)
target_compile_options(qv_options INTERFACE -Wall -Wextra -Wpedantic -Wformat=2 -Wformat-security
                                             -Wno-unused-parameter)
if(QV_WERROR)
  target_compile_options(qv_options INTERFACE -Werror)
endif()
if(QV_SANITIZE)
  # GCC's undefined leaves out casts of a decimal past the range of the integer it becomes.
  target_compile_options(qv_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                             -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(qv_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
target_include_directories(qv_options INTERFACE "${PROJECT_SOURCE_DIR}")
