# Compiler flags shared by every target of the project.
add_library(morvane_options INTERFACE)
target_compile_options(morvane_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wswitch)
if(MORVANE_WARNINGS_AS_ERRORS)
  target_compile_options(morvane_options INTERFACE -Werror)
endif()
if(MORVANE_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(morvane_options INTERFACE ${_san})
  target_link_options(morvane_options INTERFACE ${_san})
endif()
if(MORVANE_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz executables add the
  # fuzzer's own main when they link.
  set(_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
            -fno-omit-frame-pointer)
  target_compile_options(morvane_options INTERFACE ${_fuzz})
  target_link_options(morvane_options INTERFACE ${_fuzz})
endif()
