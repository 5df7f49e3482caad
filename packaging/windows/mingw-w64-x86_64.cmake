# CMake toolchain for 64-bit Windows programs built on Debian with the mingw-w64 posix-threads
# compilers (std::thread and Qt need the posix variant). The target libraries live under
# VSL_WINDOWS_PREFIX (default: ~/.cache/vellum-saves-list/windows/prefix), made by build-toolchain.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_vsl_triple x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${_vsl_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_vsl_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_vsl_triple}-windres)
set(CMAKE_AR ${_vsl_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_vsl_triple}-ranlib CACHE FILEPATH "")

if(NOT VSL_WINDOWS_PREFIX)
  if(DEFINED ENV{VSL_WINDOWS_PREFIX})
    set(VSL_WINDOWS_PREFIX "$ENV{VSL_WINDOWS_PREFIX}")
  else()
    set(VSL_WINDOWS_PREFIX "$ENV{HOME}/.cache/vellum-saves-list/windows/prefix")
  endif()
endif()
set(VSL_WINDOWS_PREFIX "${VSL_WINDOWS_PREFIX}" CACHE PATH "Target libraries for the Windows build")

# Look for target libraries and headers only in the target prefixes; programs come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_vsl_triple} "${VSL_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "${VSL_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${_vsl_triple}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Tests and build-time helpers run under Wine.
find_program(VSL_WINE NAMES wine wine64)
if(VSL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VSL_WINE}")
endif()
