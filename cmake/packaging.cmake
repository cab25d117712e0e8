# The Debian package: `velorin` in /usr/bin, the program's read-only files in
# /usr/share/velorin (each user's settings, chart tables and colour schemes are made in the
# user's own folders at the first start), and what the desktop needs: the menu entry, the icon,
# the chart file type, the AppStream metadata, the man page, the copyright and changelog.
# Included from src/CMakeLists.txt, where the program's files are built.
include(GNUInstallDirs)
set(VELORIN_PACKAGING ${PROJECT_SOURCE_DIR}/data/packaging)
set(VELORIN_PACKAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/package)

# The chart tables and colour schemes as shipped: made apart from the build tree's own, which a
# program run from the build tree writes into.
foreach(t IN ITEMS Mapas Fatos Ident Retif)
  velorin_table(package/_MPP ${t}.DB ${t} "")
endforeach()
velorin_table(package/_ZOD Zod.DB Zod zod.tsv)

# The icon in the desktop's sizes, the man page and changelog compressed as Debian wants them.
find_program(VELORIN_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${VELORIN_PACKAGE_DIR}/icons/256x256/velorin.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:velorin_make_logos>
    --icons ${VELORIN_PACKAGING}/velorin.svg ${VELORIN_PACKAGE_DIR}/icons
  DEPENDS velorin_make_logos ${VELORIN_PACKAGING}/velorin.svg
  COMMENT "Drawing the program's icon")
foreach(f velorin.1 changelog)
  add_custom_command(OUTPUT ${VELORIN_PACKAGE_DIR}/${f}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELORIN_PACKAGE_DIR}
    COMMAND ${VELORIN_GZIP} -9n -c ${VELORIN_PACKAGING}/${f} > ${VELORIN_PACKAGE_DIR}/${f}.gz
    DEPENDS ${VELORIN_PACKAGING}/${f}
    COMMENT "Compressing ${f}")
endforeach()
add_custom_target(velorin_package_files ALL DEPENDS ${VELORIN_TABLES}
  ${VELORIN_PACKAGE_DIR}/icons/256x256/velorin.png ${VELORIN_PACKAGE_DIR}/velorin.1.gz
  ${VELORIN_PACKAGE_DIR}/changelog.gz)

set(VELORIN_SHARE ${CMAKE_INSTALL_DATADIR}/velorin)
install(TARGETS velorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/V0Def.INI ${PROJECT_SOURCE_DIR}/data/R01.CPT
  DESTINATION ${VELORIN_SHARE}/_CFG)
foreach(folder _ARQ _HLP _IMG _ATP _LNG _CNJ _PTA)
  install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${folder} DESTINATION ${VELORIN_SHARE})
endforeach()
install(DIRECTORY ${VELORIN_PACKAGE_DIR}/_MPP ${VELORIN_PACKAGE_DIR}/_ZOD DESTINATION ${VELORIN_SHARE})
install(FILES ${VELORIN_PACKAGING}/velorin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELORIN_PACKAGING}/velorin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VELORIN_PACKAGING}/velorin-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME velorin.xml)
install(FILES ${VELORIN_PACKAGING}/velorin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${VELORIN_PACKAGE_DIR}/icons/${size}x${size}/velorin.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VELORIN_PACKAGE_DIR}/velorin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VELORIN_PACKAGING}/copyright ${VELORIN_PACKAGE_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velorin)

# Its dependencies are the runtime packages that scripts/install-deps names.
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install-deps --runtime
  OUTPUT_VARIABLE VELORIN_RUNTIME_PACKAGES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ", " VELORIN_RUNTIME_PACKAGES "${VELORIN_RUNTIME_PACKAGES}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Velorin developers <velorin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "astrology workstation with the Swiss Ephemeris")
set(CPACK_PACKAGE_DESCRIPTION "Velorin computes charts with the Swiss Ephemeris, exact to the arc-second,
and shows them as a chart wheel with its result grids: transits, progressions,
directions, returns, lunations, synastry, Arabic parts, midpoints, harmonics,
fixed stars, local space, sidereal tables and rectification, a chart database,
a world atlas and printed pages, in seven languages. Every chart can also be
computed, drawn and printed from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velorin.example.org")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VELORIN_RUNTIME_PACKAGES}")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_THREADS 2)
include(CPack)
