// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "version_writer.h"

#include <array>
#include <cstdio>

#include "file_version_info.h"
#include "text_encoding.h"

namespace protarion::version {

namespace {

// Serialises a tree of VersionNode values into little-endian version data. The node builders
// prepare the tree, WriteVersionResource assembles the usual one, and WriteVersionNode lays it out
// through the recursive AppendNode. All nodes share one buffer: the Append functions grow it,
// while Put16 overwrites header fields reserved earlier. ParseFourPartVersion stands apart and
// only turns text into version numbers.
void Put16(std::vector<std::byte>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::byte>(v & 0xFF);
  out[at + 1] = static_cast<std::byte>(v >> 8);
}

void Append16(std::vector<std::byte>& out, std::uint16_t v) {
  out.push_back(static_cast<std::byte>(v & 0xFF));
  out.push_back(static_cast<std::byte>(v >> 8));
}

void Append32(std::vector<std::byte>& out, std::uint32_t v) {
  Append16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Append16(out, static_cast<std::uint16_t>(v >> 16));
}

// Aligns by the buffer's size, so the root node has to start at offset 0.
void PadTo4(std::vector<std::byte>& out) {
  while (out.size() % 4 != 0) out.push_back(std::byte{0});
}

void AppendNode(std::vector<std::byte>& out, const VersionNode& node) {
  const std::size_t start = out.size();
  // Reserves the three header words, since the node's length is known only after its children are
  // written.
  out.resize(start + 6);
  for (const char16_t c : Utf8ToUtf16(node.key)) Append16(out, c);
  Append16(out, 0);
  // The key "Translation" ends at 6 + 22 + 2 = 30, so its value starts at 32.
  PadTo4(out);
  out.insert(out.end(), node.value.begin(), node.value.end());
  for (const VersionNode& child : node.children) {
    // Padding goes in front of a child, so it counts towards the parent's length but not the
    // previous sibling's.
    PadTo4(out);
    AppendNode(out, child);
  }
  const auto defaultValueLength = node.type == 1 ? node.value.size() / 2 : node.value.size();
  // An override changes only the header field; the bytes laid out stay the same.
  Put16(out, start, node.length.value_or(static_cast<std::uint16_t>(out.size() - start)));
  Put16(out, start + 2, node.valueLength.value_or(static_cast<std::uint16_t>(defaultValueLength)));
  Put16(out, start + 4, node.type);
}

VersionNode MakeNode(std::string key, std::uint16_t type) {
  VersionNode node;
  node.key = std::move(key);
  node.type = type;
  return node;
}

}  // namespace

std::vector<std::byte> WriteVersionNode(const VersionNode& root) {
  std::vector<std::byte> out;
  AppendNode(out, root);
  // Comes after the root's length has been written, so that length leaves this padding out.
  PadTo4(out);
  return out;
}

std::vector<std::byte> FixedFileInfoBytes(const FixedFileInfo& f) {
  std::vector<std::byte> out;
  // The order is the on-disk layout: thirteen words, 52 bytes, as kFixedFileInfoSize says.
  for (const std::uint32_t v : {f.dwSignature, f.dwStrucVersion, f.dwFileVersionMS, f.dwFileVersionLS,
                                f.dwProductVersionMS, f.dwProductVersionLS, f.dwFileFlagsMask, f.dwFileFlags,
                                f.dwFileOS, f.dwFileType, f.dwFileSubtype, f.dwFileDateMS, f.dwFileDateLS}) {
    Append32(out, v);
  }
  return out;
}

VersionNode TextNode(std::string key, const std::string& text) {
  VersionNode node = MakeNode(std::move(key), 1);
  for (const char16_t c : Utf8ToUtf16(text)) Append16(node.value, c);
  // The terminator belongs to the value and is counted: "ab" gets a wValueLength of 3.
  Append16(node.value, 0);
  return node;
}

VersionNode TranslationNode(const std::vector<std::uint32_t>& entries) {
  VersionNode node = MakeNode("Translation", 0);
  for (const std::uint32_t entry : entries) Append32(node.value, entry);
  return node;
}

VersionNode BlockNode(std::string key, std::vector<VersionNode> children) {
  VersionNode node = MakeNode(std::move(key), 1);
  node.children = std::move(children);
  return node;
}

VersionNode RootNode(const FixedFileInfo& fixed, std::vector<VersionNode> children) {
  // Type 0 makes the default wValueLength count bytes, 52 here.
  VersionNode node = MakeNode("VS_VERSION_INFO", 0);
  node.value = FixedFileInfoBytes(fixed);
  node.children = std::move(children);
  return node;
}

std::vector<std::byte> WriteVersionResource(const VersionResource& resource) {
  std::vector<VersionNode> strings;
  for (const auto& [key, text] : resource.strings) strings.push_back(TextNode(key, text));
  // Language 0x0409 with code page 0x04B0 gives 0x04B00409.
  const std::uint32_t translation = resource.language | (std::uint32_t{resource.codePage} << 16);
  return WriteVersionNode(RootNode(
      resource.fixed,
      {BlockNode("StringFileInfo",
                 {BlockNode(StringTableName(resource.language, resource.codePage), std::move(strings))}),
       BlockNode("VarFileInfo", {TranslationNode({translation})})}));
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseFourPartVersion(const std::string& text) {
  std::array<unsigned, 4> parts{};
  char tail = 0;
  if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4) {
    return std::nullopt;
  }
  for (const unsigned part : parts) {
    if (part > 0xFFFF) return std::nullopt;
  }
  return std::pair{(parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3]};
}

}  // namespace protarion::version
