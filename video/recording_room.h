// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much of a disk a recording's files (its kept frames, its unfinished video) may take: never
// the last of it. A reserve stays free for every other program, 1 GiB or a tenth of a smaller
// disk, and no file passes 4 GiB, the most a FAT32 stick takes. A recording that runs into either
// ends by itself with what it has; one that could not get a minute's worth is not started.
#include <string>

namespace protarion {

// The most bytes a recording puts in one file, with room left for its end.
constexpr long long MaxRecordingFileBytes = (4LL << 30) - (64LL << 20);

// The bytes that stay free on the disk holding `folder`. PROTARION_RECORDING_RESERVE (a number of
// bytes) sets another reserve, so that tests reach it on a small file system.
long long RecordingReserve(const std::string& folder);

// Why `needed` more bytes in `folder` would take the disk below the reserve; empty when they fit.
std::string RoomRefusal(const std::string& folder, long long needed);

// Why a recording needing `bytesPerMinute` cannot start in `folder`; empty when it can.
std::string StartRefusal(const std::string& folder, long long bytesPerMinute);

// What a file that would grow to `bytes` is told; empty below MaxRecordingFileBytes.
std::string FileSizeRefusal(long long bytes);

}  // namespace protarion
