# Cross-compiling the Windows program with Debian's mingw-w64 (64-bit).
# The -posix compilers: the win32 variant of GCC 12 has no std::thread or
# std::mutex, and installing both variants switches the plain names.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TRELVO_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TRELVO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRELVO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TRELVO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRELVO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: libstdc++, libgcc and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A release build carries no symbols (a third of the file).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Test programs run under Wine (64-bit loader; Debian 12 has no wine64 on the PATH).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
