# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit ARM Linux (Raspberry Pi OS 64-bit) with Debian's
# cross compiler and Debian's arm64 packages installed beside the machine's
# own (multiarch). Debian's arm64 Qt runs the machine's moc, rcc and uic.
# Tests run through qemu's user-mode emulator, plainly: with -L or
# QEMU_LD_PREFIX a widget test never ends.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-gcc)
set(CMAKE_CXX_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-g++)
find_program(KORIVA_QEMU qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KORIVA_QEMU})
# pkg-config for the target's libraries (Qt finds xkbcommon through it).
set(PKG_CONFIG_EXECUTABLE ${CMAKE_LIBRARY_ARCHITECTURE}-pkg-config)
