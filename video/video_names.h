// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names beside a video file.
#include <string>

namespace protarion {

// The folder a path names a file in, with its slash ("." for a bare name).
std::string FolderOf(const std::string& path);

// The name a video is written under until it is finished: "clip.webm" becomes
// "clip.unfinished.webm" in the same folder; the `n`-th choice, when the first ones are taken,
// "clip.unfinished-2.webm" and so on.
std::string UnfinishedName(const std::string& path, int n = 1);

}  // namespace protarion
