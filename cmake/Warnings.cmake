# Project-wide compiler settings: warnings for our own targets, sanitizers and fuzzing switches.
add_library(vf_options INTERFACE)
target_compile_options(vf_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
# GCC 12 reports false overlaps inside libstdc++'s string code at -O2 and above (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(vf_options INTERFACE -Wno-restrict)
endif()
if(VF_WERROR)
  target_compile_options(vf_options INTERFACE -Werror)
endif()
if(VF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VF_FUZZ)
  # clang 14 cannot emit the function-type check inside coroutines together with coverage.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VF_CLANG_TIDY)
  find_program(CLANG_TIDY_EXE NAMES clang-tidy REQUIRED)
  set(CMAKE_CXX_CLANG_TIDY ${CLANG_TIDY_EXE})
endif()
