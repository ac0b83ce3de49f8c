// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints where the window's sound lookup finds each reaction sound, one path a line (empty when
// not found). The install test puts it beside an installed protarion, so it looks where the
// installed window looks.
#include <QCoreApplication>
#include <cstdio>

#include "reaction_sounds.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  for (const char* name : {"H-H.wav", "He3-He.wav"}) {
    std::printf("%s\n", qPrintable(protarion::ResolveSoundFile(QString::fromLatin1(name))));
  }
  return 0;
}
