// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests on a small file system of their own (SmallDisk), skipped where none can be mounted.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../small_disk.h"

namespace protarion::testing {

class SmallDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_ = std::make_unique<SmallDisk>();
    if (!disk_->Why().empty()) GTEST_SKIP() << disk_->Why();
    dir = disk_->dir;
  }
  std::string At(const std::string& name) const { return disk_->At(name); }
  std::vector<std::string> Entries() const { return disk_->Entries(); }
  void Fill() { ASSERT_TRUE(disk_->Fill()); }
  long long Free() const { return disk_->Free(); }
  // Waits until `condition` holds, two minutes at most; whether it does.
  static bool WaitFor(const std::function<bool()>& condition);

  std::filesystem::path dir;
  static constexpr const char* OtherProgram = SmallDisk::OtherProgram;

 private:
  std::unique_ptr<SmallDisk> disk_;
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
