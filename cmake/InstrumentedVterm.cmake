# The terminal library of the fuzz build, compiled from its source package with the fuzzer's instrumentation and
# the sanitizers, so that the fuzzer sees into its parser and an overrun there is caught where it happens. Every
# other build links the system's library.

set(QUORVAN_VTERM_SOURCE "${PROJECT_BINARY_DIR}/libvterm" CACHE PATH "The unpacked source of libvterm")
if(NOT EXISTS "${QUORVAN_VTERM_SOURCE}/include/vterm.h")
    message(FATAL_ERROR "The fuzz build compiles libvterm from its source, which is not in ${QUORVAN_VTERM_SOURCE}. "
                        "scripts/fuzz fetches it, or set QUORVAN_VTERM_SOURCE to an unpacked copy of it.")
endif()

file(GLOB vterm_sources "${QUORVAN_VTERM_SOURCE}/src/*.c")
add_library(quorvan_vterm STATIC ${vterm_sources})
target_include_directories(quorvan_vterm SYSTEM PUBLIC "${QUORVAN_VTERM_SOURCE}/include")
# Its own flags in place of ours: the library is not written to our warnings.
set_target_properties(quorvan_vterm PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF COMPILE_OPTIONS
    "-w;-fsanitize=${QUORVAN_SANITIZE};-fsanitize=fuzzer-no-link;-fno-sanitize-recover=all;-fno-omit-frame-pointer")
