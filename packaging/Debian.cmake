# `make deb`: a Debian package of what `cmake --install` puts in place, under /usr. The
# libraries it needs are worked out by dpkg-shlibdeps from the program itself; what the
# program reads without linking it is listed by hand: the dialog font (the layouts are
# measured in it) and Qt's Japanese texts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME poterima)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "poterima")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "price simulator for covered warrants (Japanese)")
set(CPACK_PACKAGE_DESCRIPTION "Keeps a book of up to 1024 covered warrants, solves the \
implied volatility from the dealer's quotes, shows the usual figures, forecasts a warrant's \
value and draws charts. The interface is in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "poterima maintainers <maintainers@poterima.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${POTERIMA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
