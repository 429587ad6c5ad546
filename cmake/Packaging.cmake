# `cpack -G DEB` in the build folder: a Debian package of everything `cmake --install`
# puts under /usr.
set(CPACK_PACKAGE_NAME sentinel-of-marisol)
set(CPACK_PACKAGE_VENDOR "Sentinel of Marisol developers")
# No mail address yet: the maintainer field names the team only.
set(CPACK_PACKAGE_CONTACT "Sentinel of Marisol developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "storybook platform game")
set(CPACK_PACKAGE_DESCRIPTION "A young sentinel in a blue cloak rides through a journey of 98 steps across seven \
continents: platform levels, catapult stages and bonus levels, steered with the mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime libraries (SDL2, SDL2_image, SDL2_mixer, zlib) are read off the executable.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
