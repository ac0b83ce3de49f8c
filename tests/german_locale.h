// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The German locale de_DE.UTF-8, whose decimal separator is a comma, for tests that check that
// numbers are written the same in every locale.
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include <locale.h>

namespace protarion::testing {

// Makes de_DE.UTF-8 available: installed already (the result is then empty), or compiled once
// from the locale sources of the `locales` package into a private folder, which the result names
// and which belongs into LOCPATH. Nothing when it cannot be made.
inline std::optional<std::string> GermanLocaleFolder() {
  if (const locale_t installed = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr)) {
    freelocale(installed);
    return std::string();
  }
  const char* temp = std::getenv("TMPDIR");
  const std::string folder =
      std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/protarion-locales";
  // glibc remembers a locale it failed to find, so compile it before asking for it there. Tests
  // running at the same time each compile into a folder of their own and move it into place.
  const std::string command =
      "test -d '" + folder + "/de_DE.UTF-8' || { mkdir -p '" + folder + "' && own=$(mktemp -d '" + folder +
      "/new.XXXXXX') && " + "{ localedef -i de_DE -f UTF-8 \"$own/de_DE.UTF-8\" >/dev/null 2>&1; " +
      "mv -T \"$own/de_DE.UTF-8\" '" + folder + "/de_DE.UTF-8' 2>/dev/null; " + "rm -rf \"$own\"; }; }";
  std::system(command.c_str());  // localedef may report warnings and still write the locale
  setenv("LOCPATH", folder.c_str(), 1);
  const locale_t compiled = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
  if (compiled == nullptr) return std::nullopt;
  freelocale(compiled);
  return folder;
}

}  // namespace protarion::testing
