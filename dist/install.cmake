# What `make install` and the Debian package put where: the executable, its read-only data folder,
# and the desktop's menu entry, icons, software-centre data and manual page.
set(BRX_APP_ID org.example.brixelle)
set(BRX_DATADIR share/games/brixelle)
set(BRX_ICON_SIZES 16 22 24 32 48 64 128 256)

install(TARGETS brixelle RUNTIME DESTINATION ${BRX_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${BRX_DATADIR})

# The menu entry names the installed executable by its full path, so it is written at install time,
# when the prefix is known (`cmake --install --prefix` may change it after the build).
install(CODE "
  set(BRX_INSTALLED_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${BRX_INSTALL_BINDIR}/brixelle\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/${BRX_APP_ID}.desktop.in\" \"${CMAKE_BINARY_DIR}/${BRX_APP_ID}.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/${BRX_APP_ID}.desktop DESTINATION share/applications)
foreach(size IN LISTS BRX_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/brixelle-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${BRX_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/${BRX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/brixelle.6 DESTINATION share/man/man6)
