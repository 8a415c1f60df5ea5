# The compiler settings of our own code, and the two kinds of target that a source folder declares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(QUORVAN_PROGRAM_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

include_directories("${PROJECT_SOURCE_DIR}")
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                    -Wimplicit-fallthrough -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release")
    # Depending on what it inlines, GCC's optimiser reports overlaps and overruns in "literal" + std::string that
    # cannot happen. The sanitizers look for the real ones.
    add_compile_options(-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(QUORVAN_SANITIZE)
    add_compile_options(-fsanitize=${QUORVAN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${QUORVAN_SANITIZE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND QUORVAN_SANITIZE MATCHES "address|undefined")
        # GCC's shared runtimes of the two keep a report file each, and that of UndefinedBehaviorSanitizer never
        # heeds log_path. Linked in, they share one, and the tests find every report where they look.
        add_link_options(-static-libasan -static-libubsan)
    endif()
endif()

if(QUORVAN_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Reading these would take a third of the build. A compiler cache does better without the precompiled form.
set(QUORVAN_COMMON_HEADERS <algorithm> <atomic> <chrono> <deque> <functional> <map> <memory> <memory_resource> <mutex>
                           <optional> <span> <stop_token> <string> <thread> <unordered_set> <vector>)
if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# The sources of the current folder and those below it, less the entry point of a program.
function(quorvan_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "*.cpp")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# quorvan_library(<name> [PUBLIC <library>...] [PRIVATE <library>...]): the library of the current folder.
function(quorvan_library name)
    quorvan_folder_sources(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} ${ARGN})
    target_precompile_headers(${name} PRIVATE ${QUORVAN_COMMON_HEADERS})
endfunction()

add_custom_target(programs ALL)

# quorvan_program(<name> <library>): the current folder's main.cpp as <name>.exe in the program directory.
function(quorvan_program name library)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    set_target_properties(${name} PROPERTIES SUFFIX ".exe" RUNTIME_OUTPUT_DIRECTORY "${QUORVAN_PROGRAM_DIRECTORY}")
    add_dependencies(programs ${name})
endfunction()
