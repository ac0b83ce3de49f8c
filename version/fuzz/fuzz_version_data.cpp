// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the version-data walker through the whole reader: the input is a file's version data.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "file_version_info.h"
#include "version_data.h"

namespace {

using namespace protarion::version;

class InputPlatform final : public VersionPlatform {
 public:
  explicit InputPlatform(std::span<const std::byte> data) : data_(data) {}
  bool QueryTypeName(const std::string&, std::string& typeName) override {
    typeName = "fuzz";
    return true;
  }
  bool IsExecutable(const std::string&) override { return true; }
  std::uint32_t VersionDataSize(const std::string&) override {
    return static_cast<std::uint32_t>(data_.size());
  }
  bool ReadVersionData(const std::string&, std::span<std::byte> buffer) override {
    std::copy_n(data_.begin(), std::min(data_.size(), buffer.size()), buffer.begin());
    return true;
  }

 private:
  std::span<const std::byte> data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::span<const std::byte> data(reinterpret_cast<const std::byte*>(bytes), size);
  InputPlatform platform(data);
  TFileVersionInfo info;
  ReadFileVersionInfo("input", info, platform);
  // Paths the reader never asks for: blocks as values, deeper than a value, odd separators.
  for (const char* path : {"\\", "\\StringFileInfo", "\\\\VarFileInfo\\\\Translation\\",
                           "\\StringFileInfo\\080904E4\\CompanyName\\deeper"}) {
    (void)QueryVersionText(data, path);
    (void)QueryVersionValue(data, path);
  }
  return 0;
}
