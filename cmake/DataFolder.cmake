# Mirrors data/LoaderDaten beside the executables on every build, so a program run from the
# build tree sees the same data folder as an installed one.
add_custom_target(quillon_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory
          ${CMAKE_SOURCE_DIR}/data/LoaderDaten ${QUILLON_OUTPUT_DIR}/LoaderDaten
  COMMENT "Copying LoaderDaten beside the executables")
# Installed, the data lies in <prefix>/share/quillon, where the programs in <prefix>/bin look for it.
include(GNUInstallDirs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/LoaderDaten DESTINATION ${CMAKE_INSTALL_DATADIR}/quillon)
