// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus: make_fuzz_seeds <seeds-dir>
// seeds/version_data: version data, well-formed and in the shapes real files take;
// seeds/file_locator: synthetic PE and ELF images, some with broken resource trees.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "executable_images.h"
#include "version_writer.h"

namespace {

using namespace protarion::version;
using protarion::version::testing::BuildElfImage;
using protarion::version::testing::BuildPeImage;
using protarion::version::testing::ElfImageOptions;
using protarion::version::testing::PutU32;

// Writes fuzzing seeds that start from one small version resource and mostly change one property
// at a time. Program() supplies the texts, ProgramTree() lays them out as nodes that main can
// alter before WriteVersionNode serialises them, and the image builders wrap the unaltered
// resource in PE and ELF files. The two output directories keep bare version data apart from whole
// files, because the two kinds of input are read differently.
void Write(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FixedFileInfo AppFixedPart() {
  FixedFileInfo fixed;
  fixed.dwFileVersionMS = 0x00010005;
  fixed.dwFileFlagsMask = 0x3F;
  fixed.dwFileOS = 4;
  fixed.dwFileType = 1;
  return fixed;
}

VersionResource Program() {
  return {AppFixedPart(),
          0x0809,
          0x04E4,
          {{"CompanyName", "The Protarion developers"}, {"FileVersion", "1.5.0.0"}, {"Comments", ""}}};
}

// The program's tree with every wValueLength of the text entries set by a rule.
VersionNode ProgramTree(bool varFirst, int textLengthRule) {
  std::vector<VersionNode> texts;
  for (const auto& [key, text] : Program().strings) {
    VersionNode node = TextNode(key, text);
    // Values hold 16-bit characters, so the byte count is halved. For 8 characters, rule 1 stores
    // 16 (a length in bytes), rule 2 stores 0 and rule 3 stores 0xFFFF; rule 0 keeps the length
    // TextNode set.
    const auto characters = static_cast<std::uint16_t>(node.value.size() / 2);
    if (textLengthRule == 1) node.valueLength = static_cast<std::uint16_t>(2 * characters);
    if (textLengthRule == 2) node.valueLength = 0;
    if (textLengthRule == 3) node.valueLength = 0xFFFF;
    texts.push_back(node);
  }
  // The first translation matches the table 080904E4; the second would name 040704B0, which this
  // tree does not contain, so the order of the two matters to a reader that takes the first.
  std::vector<VersionNode> blocks{BlockNode("StringFileInfo", {BlockNode("080904E4", texts)}),
                                  BlockNode("VarFileInfo", {TranslationNode({0x04E40809, 0x04B00407})})};
  if (varFirst) std::swap(blocks[0], blocks[1]);
  return RootNode(AppFixedPart(), blocks);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_seeds <seeds-dir>\n";
    return 1;
  }
  const std::filesystem::path data = std::filesystem::path(argv[1]) / "version_data";
  const std::filesystem::path files = std::filesystem::path(argv[1]) / "file_locator";
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(files);

  const auto program = WriteVersionResource(Program());
  Write(data / "program", program);
  Write(data / "var_first", WriteVersionNode(ProgramTree(true, 0)));
  Write(data / "lengths_in_bytes", WriteVersionNode(ProgramTree(false, 1)));
  Write(data / "lengths_zero", WriteVersionNode(ProgramTree(false, 2)));
  Write(data / "lengths_oversized", WriteVersionNode(ProgramTree(false, 3)));
  VersionNode hugeNodes = ProgramTree(false, 0);
  hugeNodes.length = 0xFFFF;
  // children[0] is StringFileInfo and its first child the string table, so the root and an inner
  // node both claim more than they hold.
  hugeNodes.children[0].children[0].length = 0xFFFF;
  Write(data / "node_lengths_oversized", WriteVersionNode(hugeNodes));
  VersionNode zeroNode = ProgramTree(false, 0);
  // This is the CompanyName entry. A walker that advances by the stored length alone would never
  // get past it.
  zeroNode.children[0].children[0].children[0].length = 0;
  Write(data / "node_length_zero", WriteVersionNode(zeroNode));
  VersionNode noFixed = ProgramTree(false, 0);
  // The root's value is the fixed part; the text and translation blocks remain, so texts can be
  // looked up without it.
  noFixed.value.clear();
  Write(data / "no_fixed_part", WriteVersionNode(noFixed));
  Write(data / "empty_values",
        WriteVersionResource({AppFixedPart(), 0x0809, 0x04E4, {{"CompanyName", ""}, {"FileVersion", ""}}}));
  Write(data / "truncated",
        std::vector<std::byte>(program.begin(),
                               program.begin() + static_cast<std::ptrdiff_t>(program.size() / 2)));

  Write(files / "pe_program", BuildPeImage(program));
  Write(files / "pe_dll", BuildPeImage(program, true));
  auto selfRoot = BuildPeImage(program);
  // In a PE resource entry the high bit marks a subdirectory and the other bits are its offset
  // from the resource root, so 0x80000000 leads back to the root directory.
  PutU32(selfRoot, protarion::version::testing::kPeRootEntryTarget, 0x80000000u);
  Write(files / "pe_directory_points_to_itself", selfRoot);
  auto loop = BuildPeImage(program);
  // The same target one level further down makes a cycle through two directories instead of one.
  PutU32(loop, protarion::version::testing::kPeNameEntryTarget, 0x80000000u);
  Write(files / "pe_directory_loop", loop);
  const auto pe = BuildPeImage(program);
  Write(files / "pe_truncated",
        std::vector<std::byte>(pe.begin(), pe.begin() + static_cast<std::ptrdiff_t>(pe.size() - 40)));
  ElfImageOptions elf;
  elf.sectionData = program;
  Write(files / "elf64_program", BuildElfImage(elf));
  // The options object is reused, so the section data set above carries over. Type 2 is ET_EXEC,
  // which IsElfProgram accepts without searching for an interpreter.
  elf.wide = false;
  elf.bigEndian = true;
  elf.type = 2;
  Write(files / "elf32_big_endian", BuildElfImage(elf));
  return 0;
}
