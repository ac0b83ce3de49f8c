// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// protarion-sim driven in the test process, its output caught in memory.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim_runner.h"

namespace protarion::testing {

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs protarion-sim on memory streams.
inline Outcome RunSim(const std::vector<std::string>& args) {
  char* outText = nullptr;
  char* errText = nullptr;
  size_t outSize = 0;
  size_t errSize = 0;
  std::FILE* out = open_memstream(&outText, &outSize);
  std::FILE* err = open_memstream(&errText, &errSize);
  Outcome o;
  o.status = RunProtarionSim(args, out, err);
  std::fclose(out);
  std::fclose(err);
  o.out.assign(outText, outSize);
  o.err.assign(errText, errSize);
  std::free(outText);
  std::free(errText);
  return o;
}

}  // namespace protarion::testing
