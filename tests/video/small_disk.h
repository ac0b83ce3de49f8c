// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small file system of the test's own: a tmpfs mounted over a fresh folder, so that a disk
// really fills. Mounting needs root, as the test command runs; elsewhere the test is skipped with
// a message saying so.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace protarion::testing {

class SmallDiskTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string At(const std::string& name) const { return (dir / name).string(); }
  // The names in the disk's folder, sorted.
  std::vector<std::string> Entries() const;
  // Writes a file of another program's until the disk has not a byte left.
  void Fill();
  // The bytes still free for a program without privileges.
  long long Free() const;
  // Waits until `condition` holds, two minutes at most; whether it does.
  static bool WaitFor(const std::function<bool()>& condition);

  std::filesystem::path dir;
  static constexpr const char* OtherProgram = "other-program.dat";

 private:
  bool mounted_ = false;
};

// Sets PROTARION_RECORDING_RESERVE while it lives.
class ReserveOf {
 public:
  explicit ReserveOf(long long bytes);
  ~ReserveOf();
  ReserveOf(const ReserveOf&) = delete;
  ReserveOf& operator=(const ReserveOf&) = delete;
};

// A picture of noise, which no codec and no packing shrinks: frame k of them.
QImage NoisePicture(int width, int height, int k);

}  // namespace protarion::testing
