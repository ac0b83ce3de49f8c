// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seventeen rows of the About panel's version grid: each row's label (16 characters,
// trailing blanks included) and its value, for the desktop's grid and the web page alike.
#include <array>
#include <string>

#include "file_version_info.h"

namespace protarion::version {

inline constexpr std::array<const char*, 2> YesNoText{"No", "Yes"};

inline constexpr int kVersionGridColumns = 2;
inline constexpr int kVersionGridRows = 17;

struct VersionGridRow {
  const char* label;
  std::string value;
};

std::array<VersionGridRow, kVersionGridRows> VersionGridRows(const TFileVersionInfo& info);

}  // namespace protarion::version
