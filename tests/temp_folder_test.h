// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder for each test's files, removed with everything in it afterwards, also when a
// test took its own permissions away.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace protarion::testing {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/protarion-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  std::string At(const std::string& name) const { return (dir / name).string(); }
  std::filesystem::path dir;
};

}  // namespace protarion::testing
