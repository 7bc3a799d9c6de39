# The Debian package: `cpack -G DEB` in a build folder writes globturn_<version>_<arch>.deb with
# both programs, the desktop entry, icon, metainfo and manual page, and the documents Debian asks
# for in every package.

set(globturn_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/globturn)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${globturn_doc_dir})
globturn_gzip_file(${PROJECT_SOURCE_DIR}/data/debian/changelog changelog)
install(FILES ${changelog} DESTINATION ${globturn_doc_dir})

set(CPACK_PACKAGE_NAME globturn)
set(CPACK_PACKAGE_VENDOR "The Globturn developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGE_CONTACT "Globturn developers <maintainers@globturn.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "cut table and dial readings for turning a ball on a manual lathe")
# The summary is the synopsis line; this the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Globturn is a calculator for machinists who turn a ball on a manual lathe by a
series of stepped cuts. From the bar and ball diameters, the step between cuts
and the graduations of the lathe's feed dials it shows a table of every cut:
where the tool stands, how deep it cuts, the work diameter that results and
the dial readings that put the tool there.
.
The package holds the Globturn window and globturn-table, which prints the
same table in a terminal or a script.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
