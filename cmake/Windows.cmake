# The Windows build (cross-compiled with mingw-w64 against the static Qt of
# packaging/windows/build-toolchain.sh; `cmake --preset windows`): everything linked in, so the programs
# import only Windows' own libraries.

# Static C and C++ run times and winpthread inside each .exe; the stack protector's checks from libssp.
add_link_options(-static)
string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lssp")
set(ZLIB_USE_STATIC_LIBS ON)

# libdeflate's own Makefile names its static library libdeflatestatic.lib for this target and installs
# no pkg-config file: the same imported target as the pkg-config one on Linux.
find_path(VSL_DEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
find_library(VSL_DEFLATE_LIBRARY NAMES libdeflatestatic.lib deflatestatic deflate REQUIRED)
add_library(PkgConfig::DEFLATE INTERFACE IMPORTED)
set_target_properties(PkgConfig::DEFLATE PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${VSL_DEFLATE_INCLUDE_DIR}"
                                                     INTERFACE_LINK_LIBRARIES "${VSL_DEFLATE_LIBRARY}")

# Tests list their cases when ctest runs (under Wine), not at build time.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# UTF-8 as the process code page (narrow file names and arguments keep every character) and the
# version information of each program.
set(VSL_WINDOWS_RC ${CMAKE_BINARY_DIR}/windows/vsl.rc)
set(VSL_WINDOWS_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/vsl.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/vsl.rc.in ${VSL_WINDOWS_RC} @ONLY)

# vsl_windows_program(<target> [GUI]): the resources above; a GUI program also names the Qt plugins it
# needs, as a static program must.
function(vsl_windows_program target)
  target_sources(${target} PRIVATE ${VSL_WINDOWS_RC})
  if(NOT ARGV1 STREQUAL "GUI")
    return()
  endif()
  foreach(plugin QWindowsIntegrationPlugin QWindowsVistaStylePlugin QSvgIconPlugin QSvgPlugin)
    if(TARGET Qt6::${plugin})
      list(APPEND plugins Qt6::${plugin})
    endif()
  endforeach()
  if(plugins)
    qt_import_plugins(${target} INCLUDE ${plugins})
  endif()
endfunction()

# vsl_windows_test(<target> [GUI]): the resources; tests of the window draw on the offscreen platform.
function(vsl_windows_test target)
  target_sources(${target} PRIVATE ${VSL_WINDOWS_RC})
  if(ARGV1 STREQUAL "GUI" AND TARGET Qt6::QOffscreenIntegrationPlugin)
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()
