// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "version_grid_rows.h"

namespace protarion::version {

// Builds the grid's rows in display order: thirteen texts copied from the record, then four flags
// that yesNo turns into words. The position in the list is the row number, so reordering entries
// reorders the grid. Keep kVersionGridRows in step with the list: too many entries do not compile,
// but too few do, and leave rows with a null label.
std::array<VersionGridRow, kVersionGridRows> VersionGridRows(const TFileVersionInfo& info) {
  const auto yesNo = [](bool flag) { return std::string(YesNoText[flag ? 1 : 0]); };
  return {{
      {"FileType        ", info.FileType},
      {"CompanyName     ", info.CompanyName},
      {"FileDescription ", info.FileDescription},
      {"FileVersion     ", info.FileVersion},
      {"InternalName    ", info.InternalName},
      {"LegalCopyRight  ", info.LegalCopyRight},
      {"LegalTradeMarks ", info.LegalTradeMarks},
      {"OriginalFileName", info.OriginalFileName},
      {"ProductName     ", info.ProductName},
      {"ProductVersion  ", info.ProductVersion},
      {"SpecialBuildStr ", info.SpecialBuildStr},
      {"PrivateBuildStr ", info.PrivateBuildStr},
      {"FileFunction    ", info.FileFunction},
      {"DebugBuild      ", yesNo(info.DebugBuild)},
      {"PreRelease      ", yesNo(info.PreRelease)},
      // The flag rows list the private build before the special build.
      {"PrivateBuild    ", yesNo(info.PrivateBuild)},
      {"SpecialBuild    ", yesNo(info.SpecialBuild)},
  }};
}

}  // namespace protarion::version
