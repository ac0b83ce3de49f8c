// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "version_data.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text_encoding.h"

namespace protarion::version {

namespace {

constexpr std::size_t kHeaderSize = 6;

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// Little-endian reads; the caller has checked the range.
std::uint16_t U16At(std::span<const std::byte> data, std::size_t offset) {
  std::array<unsigned char, 2> b{};
  std::memcpy(b.data(), data.data() + offset, b.size());
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t U32At(std::span<const std::byte> data, std::size_t offset) {
  std::array<unsigned char, 4> b{};
  std::memcpy(b.data(), data.data() + offset, b.size());
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

struct Node {
  std::size_t start = 0;
  std::size_t declaredEnd = 0;  // start + wLength, where the next sibling's padding begins
  std::size_t end = 0;          // declaredEnd cut to the parent's end
  std::size_t keyOffset = 0;
  std::size_t keyUnits = 0;
  bool keyTerminated = false;
  std::size_t valueStart = 0;
  std::uint16_t valueLength = 0;
  std::uint16_t type = 0;
};

std::optional<Node> ReadNode(std::span<const std::byte> data, std::size_t start, std::size_t limit) {
  if (start > limit || limit - start < kHeaderSize) return std::nullopt;
  const std::uint16_t length = U16At(data, start);
  if (length < kHeaderSize) return std::nullopt;
  Node node;
  node.start = start;
  node.declaredEnd = start + length;
  node.end = std::min(node.declaredEnd, limit);
  node.valueLength = U16At(data, start + 2);
  node.type = U16At(data, start + 4);
  node.keyOffset = start + kHeaderSize;
  std::size_t pos = node.keyOffset;
  while (pos + 2 <= node.end) {
    if (U16At(data, pos) == 0) {
      node.keyTerminated = true;
      break;
    }
    pos += 2;
  }
  node.keyUnits = (pos - node.keyOffset) / 2;
  node.valueStart = node.keyTerminated ? std::min(Align4(pos + 2), node.end) : node.end;
  return node;
}

// A candidate child start is believed only when a well-formed node starts there: strictly, one
// that ends inside its parent; leniently (when no candidate passes strictly), one whose header
// and key do, so that an oversized wLength is cut to the parent rather than hiding the node.
// A child's key is never empty: the tail of a two-character text ("ab", NUL, padding) reads
// like a node with an empty key when its wLength counts the padding.
bool HoldsWellFormedNode(std::span<const std::byte> data, std::size_t start, std::size_t end, bool strict) {
  const auto node = ReadNode(data, start, end);
  return node && node->keyTerminated && node->keyUnits > 0 && node->type <= 1 &&
         (!strict || node->declaredEnd <= end);
}

// Where the children begin: behind the fixed-info structure when the value starts with its
// signature; otherwise behind the value as wValueLength measures it in the unit its wType
// suggests, then in the other unit, then right at the value's start (no value at all).
std::optional<std::size_t> ChildrenStart(std::span<const std::byte> data, const Node& node) {
  const std::size_t v = node.valueStart;
  std::array<std::size_t, 3> candidates{};
  std::size_t count = 0;
  if (node.end - v >= kFixedFileInfoSize && U32At(data, v) == kFixedFileInfoSignature) {
    candidates[count++] = Align4(v + kFixedFileInfoSize);
  } else {
    const std::size_t bytes = node.valueLength;
    const std::size_t characters = std::size_t{2} * node.valueLength;
    candidates[count++] = Align4(v + (node.type == 1 ? characters : bytes));
    candidates[count++] = Align4(v + (node.type == 1 ? bytes : characters));
    candidates[count++] = v;
  }
  for (const bool strict : {true, false}) {
    for (std::size_t i = 0; i < count; ++i) {
      if (HoldsWellFormedNode(data, candidates[i], node.end, strict)) return candidates[i];
    }
  }
  return std::nullopt;
}

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  return c;
}

bool KeyEquals(std::span<const std::byte> data, const Node& node, std::u16string_view name) {
  if (!node.keyTerminated || node.keyUnits != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (FoldCase(U16At(data, node.keyOffset + 2 * i)) != FoldCase(name[i])) return false;
  }
  return true;
}

std::optional<Node> FindChild(std::span<const std::byte> data, const Node& parent, std::u16string_view name) {
  const auto first = ChildrenStart(data, parent);
  if (!first) return std::nullopt;
  std::size_t pos = *first;
  while (pos < parent.end) {
    const auto child = ReadNode(data, pos, parent.end);
    if (!child) return std::nullopt;
    if (KeyEquals(data, *child, name)) return child;
    pos = Align4(child->declaredEnd);
  }
  return std::nullopt;
}

}  // namespace

std::optional<VersionValue> QueryVersionValue(std::span<const std::byte> data, std::string_view path) {
  auto node = ReadNode(data, 0, data.size());
  std::size_t pos = 0;
  while (node && pos < path.size()) {
    if (path[pos] == '\\') {
      ++pos;
      continue;
    }
    const std::size_t next = std::min(path.find('\\', pos), path.size());
    node = FindChild(data, *node, Utf8ToUtf16(path.substr(pos, next - pos)));
    pos = next;
  }
  if (!node) return std::nullopt;
  const std::size_t valueEnd = ChildrenStart(data, *node).value_or(node->end);
  return VersionValue{node->valueStart, valueEnd - node->valueStart, node->type};
}

std::optional<FixedFileInfo> QueryFixedFileInfo(std::span<const std::byte> data) {
  const auto value = QueryVersionValue(data, "");
  if (!value || value->size < kFixedFileInfoSize) return std::nullopt;
  std::array<std::uint32_t, kFixedFileInfoSize / 4> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = U32At(data, value->offset + 4 * i);
  if (words[0] != kFixedFileInfoSignature) return std::nullopt;
  return FixedFileInfo{words[0], words[1], words[2], words[3],  words[4],  words[5], words[6],
                       words[7], words[8], words[9], words[10], words[11], words[12]};
}

std::optional<std::uint32_t> QueryFirstTranslation(std::span<const std::byte> data) {
  const auto value = QueryVersionValue(data, "\\VarFileInfo\\Translation");
  if (!value || value->size < 4) return std::nullopt;
  return U32At(data, value->offset);
}

std::optional<std::string> QueryVersionText(std::span<const std::byte> data, std::string_view path) {
  const auto value = QueryVersionValue(data, path);
  if (!value) return std::nullopt;
  std::u16string text;
  for (std::size_t pos = value->offset; pos + 2 <= value->offset + value->size; pos += 2) {
    const char16_t c = U16At(data, pos);
    if (c == 0) break;
    text += c;
  }
  return Utf16ToUtf8(text);
}

}  // namespace protarion::version
