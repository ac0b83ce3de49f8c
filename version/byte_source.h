// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random-access reading of a file or a memory block, with every offset and length checked
// against the size of the whole, so that nothing a file says can make us read outside it.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>

namespace protarion::version {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies out.size() bytes from offset; false (and nothing promised about out) when the range
  // does not lie completely inside the source or the read fails.
  virtual bool ReadAt(std::uint64_t offset, std::span<std::byte> out) const = 0;

  bool Contains(std::uint64_t offset, std::uint64_t length) const {
    return offset <= Size() && length <= Size() - offset;
  }
  std::optional<std::uint8_t> U8(std::uint64_t offset) const;
  std::optional<std::uint16_t> U16(std::uint64_t offset, bool bigEndian = false) const;
  std::optional<std::uint32_t> U32(std::uint64_t offset, bool bigEndian = false) const;
  std::optional<std::uint64_t> U64(std::uint64_t offset, bool bigEndian = false) const;
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::byte> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, std::span<std::byte> out) const override;

 private:
  std::span<const std::byte> bytes_;
};

class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  bool IsOpen() const { return open_; }
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, std::span<std::byte> out) const override;

 private:
  mutable std::ifstream stream_;
  std::uint64_t size_ = 0;
  bool open_ = false;
};

}  // namespace protarion::version
