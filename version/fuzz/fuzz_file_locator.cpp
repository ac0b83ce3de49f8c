// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the PE and ELF locators and the executable test; the input is a whole file.

#include <cstddef>
#include <cstdint>

#include "executable_file.h"
#include "version_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace protarion::version;
  const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(bytes), size);
  const MemoryByteSource source(file);
  (void)IsExecutableProgram(source);
  const auto range = LocateVersionData(source);
  if (range) {
    if (range->offset > size || range->size > size - range->offset) __builtin_trap();
    const auto data = file.subspan(range->offset, range->size);
    (void)QueryFixedFileInfo(data);
    (void)QueryVersionText(data, "\\StringFileInfo\\080904E4\\FileVersion");
  }
  return 0;
}
