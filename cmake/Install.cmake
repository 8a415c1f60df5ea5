# `cmake --install build` puts the program directory, a launcher link and a desktop entry under ~/.local.
# Quorvan keeps its settings in the program directory, so a place that the user can write to is the default.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Where Quorvan is installed" FORCE)
endif()

install(TARGETS quorvan vintrel cmd 4os2 DESTINATION lib/quorvan)
install(DIRECTORY app/help/ DESTINATION lib/quorvan)

# These two are written while installing, when --prefix is known.
install(CODE "set(desktop_entry [[${PROJECT_SOURCE_DIR}/cmake/quorvan.desktop.in]])")
install(CODE [[
    get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    set(target "$ENV{DESTDIR}${prefix}")
    file(MAKE_DIRECTORY "${target}/bin")
    file(CREATE_LINK ../lib/quorvan/quorvan.exe "${target}/bin/quorvan" SYMBOLIC)
    configure_file("${desktop_entry}" "${target}/share/applications/quorvan.desktop" @ONLY)
    message(STATUS "Installing: ${target}/bin/quorvan")
    message(STATUS "Installing: ${target}/share/applications/quorvan.desktop")
]])
