// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Queries on VS_VERSIONINFO data, answered the way the Windows version library answers them.
//
// The data is a tree of nodes: wLength, wValueLength, wType (16 bits each), a NUL-terminated
// UTF-16 key, padding to 32 bits, the value, padding, then the children. Padding is counted
// from the start of the data. wValueLength is unreliable in real files (characters, bytes or
// simply wrong), so a value is bounded by its node's wLength and the children are found by
// checking which candidate start holds a well-formed node (see version_data.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace protarion::version {

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::size_t kFixedFileInfoSize = 52;

struct FixedFileInfo {
  std::uint32_t dwSignature = kFixedFileInfoSignature;
  std::uint32_t dwStrucVersion = 0x00010000;
  std::uint32_t dwFileVersionMS = 0;
  std::uint32_t dwFileVersionLS = 0;
  std::uint32_t dwProductVersionMS = 0;
  std::uint32_t dwProductVersionLS = 0;
  std::uint32_t dwFileFlagsMask = 0;
  std::uint32_t dwFileFlags = 0;
  std::uint32_t dwFileOS = 0;
  std::uint32_t dwFileType = 0;
  std::uint32_t dwFileSubtype = 0;
  std::uint32_t dwFileDateMS = 0;
  std::uint32_t dwFileDateLS = 0;
};

// A node's value: from the end of the key's padding to its first child or else to the end of
// the node.
struct VersionValue {
  std::size_t offset = 0;
  std::size_t size = 0;
  std::uint16_t type = 0;
};

// path: block names separated by '\', matched whole and regardless of letter case, the first
// match in file order winning; the empty path (or "\") designates the root block.
std::optional<VersionValue> QueryVersionValue(std::span<const std::byte> data, std::string_view path);

// The root block's VS_FIXEDFILEINFO; absent unless the value starts with the signature and
// holds the whole structure.
std::optional<FixedFileInfo> QueryFixedFileInfo(std::span<const std::byte> data);

// The first 32-bit entry of "\VarFileInfo\Translation": language in the low 16 bits,
// code page in the high 16 bits. Absent when the value or its first entry is missing.
std::optional<std::uint32_t> QueryFirstTranslation(std::span<const std::byte> data);

// A text value up to its first NUL, as UTF-8.
std::optional<std::string> QueryVersionText(std::span<const std::byte> data, std::string_view path);

}  // namespace protarion::version
