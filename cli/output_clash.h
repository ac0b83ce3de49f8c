// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two outputs of one run that are the same file would overwrite each other, and only the last one
// written would survive: such a command line is refused before anything is written.
#include <optional>
#include <string>

#include "sim_options.h"

namespace protarion {

// The one-line complaint when two of --state, --events, --chart, --video, --summary and the input --history
// name the same file, or one of
// them names a frame file that --png would write; nothing when every output has a file of its own.
// Names are compared after following symbolic links as a write does (dangling ones too): by device
// and inode when the file exists, by canonical path when it does not.
std::optional<std::string> FindOutputClash(const SimOptions& options);

// The file name of frame number `frame` under --png.
std::string FrameFileName(int64_t frame);

}  // namespace protarion
