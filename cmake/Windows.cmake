# The Windows executable: a GUI program (no console opens with it) carrying its icon and version
# information as a resource. The portable folder and the installer are made from the build by
# scripts/make-windows-portable and scripts/make-windows-installer (`make windows`).
set(POTERIMA_PRODUCT_NAME "ぽてりま シミュレータ")
set(POTERIMA_COMPANY "poterima")
configure_file(${CMAKE_CURRENT_LIST_DIR}/../res/windows/poterima.rc.in
               ${CMAKE_BINARY_DIR}/res/windows/poterima.rc @ONLY)
target_sources(poterima PRIVATE ${CMAKE_BINARY_DIR}/res/windows/poterima.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/res/windows/poterima.rc PROPERTIES
                            OBJECT_DEPENDS ${POTERIMA_WINDOWS_ICON})
add_dependencies(poterima windows_icon)
set_target_properties(poterima PROPERTIES WIN32_EXECUTABLE ON)

# Tests run under wine through scripts/wine-run, in a wine prefix of the build folder's own,
# with the Qt and mingw runtime DLLs found through WINEPATH.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE mingw_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE mingw_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(mingw_gcc_dlls ${mingw_libstdcxx} DIRECTORY)
get_filename_component(mingw_pthread_dlls ${mingw_winpthread} REALPATH)
get_filename_component(mingw_pthread_dlls ${mingw_pthread_dlls} DIRECTORY)
set(POTERIMA_WINDOWS_DLL_DIRS
    "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}:${mingw_gcc_dlls}:${mingw_pthread_dlls}"
    CACHE INTERNAL "Where the Windows programs of the build find their DLLs (scripts/wine-run)")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR}/wine ${POTERIMA_WINDOWS_DLL_DIRS})
