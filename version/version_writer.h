// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes VS_VERSIONINFO data: the program's own version resource at build time, and test data.
// Every length can be overridden, so that data as odd as real files can be written too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "version_data.h"

namespace protarion::version {

struct VersionNode {
  std::string key;  // UTF-8, written as NUL-terminated UTF-16
  std::uint16_t type = 1;
  std::vector<std::byte> value;
  // Written as wValueLength; by default the value's UTF-16 units (type 1) or bytes (type 0).
  std::optional<std::uint16_t> valueLength;
  // Written as wLength; by default the node's size without its trailing padding.
  std::optional<std::uint16_t> length;
  std::vector<VersionNode> children;
};

std::vector<std::byte> WriteVersionNode(const VersionNode& root);

std::vector<std::byte> FixedFileInfoBytes(const FixedFileInfo& fixed);

// A string-table entry: the text as NUL-terminated UTF-16, wValueLength in characters.
VersionNode TextNode(std::string key, const std::string& text);
// "Translation" with its 32-bit entries (language in the low half, code page in the high half).
VersionNode TranslationNode(const std::vector<std::uint32_t>& entries);
VersionNode BlockNode(std::string key, std::vector<VersionNode> children);
VersionNode RootNode(const FixedFileInfo& fixed, std::vector<VersionNode> children);

// The usual shape: one string table named by the translation, then VarFileInfo.
struct VersionResource {
  FixedFileInfo fixed;
  std::uint16_t language = 0;
  std::uint16_t codePage = 0;
  std::vector<std::pair<std::string, std::string>> strings;
};

std::vector<std::byte> WriteVersionResource(const VersionResource& resource);

// "a.b.c.d" (each part 0..65535) as the two 32-bit halves of a fixed-part version.
std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseFourPartVersion(const std::string& text);

}  // namespace protarion::version
