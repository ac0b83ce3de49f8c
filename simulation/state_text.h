// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The particle tables as text, written the same way by every front end, so that their runs can be
// compared character for character.
#include <cstdio>
#include <string>

namespace protarion {

// A double as printf's "%.17g" writes it in the C locale, whatever locale is set: 17 significant
// digits, enough to read back the same bits.
std::string ExactText(double value);

// Every particle, one CSV row each under the header species,slot,x,vx,y,vy.
std::string StateCsv();

}  // namespace protarion
