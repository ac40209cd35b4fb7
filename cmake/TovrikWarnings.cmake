# Options every target of the project shares: warnings, -Werror in CI, sanitizers.
add_library(tovrik_options INTERFACE)
target_compile_options(tovrik_options INTERFACE -Wall -Wextra)
target_include_directories(tovrik_options INTERFACE ${PROJECT_SOURCE_DIR})
if(TOVRIK_WERROR)
  target_compile_options(tovrik_options INTERFACE -Werror)
endif()
if(TOVRIK_SANITIZE OR TOVRIK_FUZZ)
  target_compile_options(tovrik_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tovrik_options INTERFACE -fsanitize=address,undefined)
endif()
if(TOVRIK_SANITIZE_THREAD)
  if(TOVRIK_SANITIZE OR TOVRIK_FUZZ)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  target_compile_options(tovrik_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tovrik_options INTERFACE -fsanitize=thread)
endif()
# Every library gets the coverage counters a fuzzer steers by; only the fuzzers
# themselves link libFuzzer's main.
if(TOVRIK_FUZZ)
  target_compile_options(tovrik_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# tovrik_add_library(name SOURCES ... [LIBS ...]): one static library per folder.
function(tovrik_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tovrik_options ${ARG_LIBS})
endfunction()
