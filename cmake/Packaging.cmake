# Installation in the GNU directories, the desktop integration files and the
# Debian package. The program finds its content in ../share/tarnel beside bin/.
include(GNUInstallDirs)

set(TARNEL_APP_ID "org.tarnel.Tarnel")
set(TARNEL_HOMEPAGE "https://tarnel.example.org" CACHE STRING "Project homepage named in the metainfo")
set(TARNEL_RELEASE_DATE "2026-12-24")
set(TARNEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)

configure_file(packaging/${TARNEL_APP_ID}.metainfo.xml.in ${TARNEL_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/tarnel.6.in tarnel.6 @ONLY)

# Icons from the game's own art, rendered by a small tool at build time.
add_executable(tarnel-icons tools/icons/RenderIcons.cpp)
target_link_libraries(tarnel-icons PRIVATE app_sdl)
set(icon_files)
foreach(size ${TARNEL_ICON_SIZES})
  list(APPEND icon_files "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${TARNEL_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
          $<TARGET_FILE:tarnel-icons> ${CMAKE_BINARY_DIR}/icons ${TARNEL_APP_ID} ${TARNEL_ICON_SIZES}
  DEPENDS tarnel-icons ${CMAKE_SOURCE_DIR}/content/sprites.json
  COMMENT "Rendering the desktop icons")
add_custom_target(icons ALL DEPENDS ${icon_files})

install(TARGETS tarnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tarnel-sdl tarnel-net LIBRARY DESTINATION ${TARNEL_MODULE_INSTALL_DIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnel)
install(FILES packaging/${TARNEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${TARNEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/tarnel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VENDOR "The Tarnel developers")
set(CPACK_PACKAGE_CONTACT "The Tarnel developers <tarnel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card dungeon game with Chinese texts")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tarnel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARNEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read at run time, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji")
include(CPack)
