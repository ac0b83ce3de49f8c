// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// protarion-sim as a function: parses the arguments, runs, and writes the CSV to out and any
// message to err. Returns the exit status: 0 done, 2 bad input or an output file that cannot be
// written, 1 the standard output failed.
#include <cstdio>
#include <string>
#include <vector>

namespace protarion {

int RunProtarionSim(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace protarion
