// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "byte_source.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace protarion::version {

namespace {

// Turns range-checked byte reads into unsigned integers of either byte order, and supplies the
// reads themselves for a memory block and for a file. The U8 to U64 members go through
// ReadUnsigned, which calls the virtual ReadAt, so a field that runs past the end gives nullopt
// and not a partial number. File reads share one mutable stream whose position they move, so two
// threads must not read through the same FileByteSource at once.
template <std::size_t N>
std::optional<std::uint64_t> ReadUnsigned(const ByteSource& source, std::uint64_t offset, bool bigEndian) {
  std::array<std::byte, N> raw{};
  if (!source.ReadAt(offset, raw)) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < N; ++i) {
    // The most significant byte is taken first: little-endian bytes 34 12 are visited as index 1,
    // then 0, giving 0x1234.
    const std::size_t index = bigEndian ? i : N - 1 - i;
    value = (value << 8) | std::to_integer<std::uint64_t>(raw[index]);
  }
  return value;
}

}  // namespace

std::optional<std::uint8_t> ByteSource::U8(std::uint64_t offset) const {
  if (auto v = ReadUnsigned<1>(*this, offset, false)) return static_cast<std::uint8_t>(*v);
  return std::nullopt;
}

std::optional<std::uint16_t> ByteSource::U16(std::uint64_t offset, bool bigEndian) const {
  if (auto v = ReadUnsigned<2>(*this, offset, bigEndian)) return static_cast<std::uint16_t>(*v);
  return std::nullopt;
}

std::optional<std::uint32_t> ByteSource::U32(std::uint64_t offset, bool bigEndian) const {
  if (auto v = ReadUnsigned<4>(*this, offset, bigEndian)) return static_cast<std::uint32_t>(*v);
  return std::nullopt;
}

std::optional<std::uint64_t> ByteSource::U64(std::uint64_t offset, bool bigEndian) const {
  return ReadUnsigned<8>(*this, offset, bigEndian);
}

bool MemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::byte> out) const {
  if (!Contains(offset, out.size())) return false;
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
  return true;
}

FileByteSource::FileByteSource(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return;
  stream_.open(path, std::ios::binary);
  size_ = size;
  open_ = stream_.is_open();
}

bool FileByteSource::ReadAt(std::uint64_t offset, std::span<std::byte> out) const {
  if (!open_ || !Contains(offset, out.size())) return false;
  if (out.empty()) return true;
  // A failed earlier read leaves failbit set, and the seek and read below would then do nothing.
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(offset));
  stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<std::size_t>(stream_.gcount()) == out.size();
}

}  // namespace protarion::version
