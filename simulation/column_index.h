// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live slots of one table bucketed by x into columns at least one pixel wide, in slot order
// within a column. Column numbers are monotone in x and grow by less than one over less than one
// pixel (they are worked out in double, whose small rounding error only matters at a whole
// pixel), so two particles less than d <= 1 pixels apart lie at most one column apart; the
// searches look two columns out where d is 1. A rounded difference below d cannot come from a
// true one of d or more, so every pair the exact close tests accept lies within that reach.
#include <cstdint>
#include <span>
#include <vector>

#include "particle_store.h"

namespace protarion {

class ColumnIndex {
 public:
  struct Entry {
    double y;
    int32_t slot;
  };

  // False when a coordinate is not finite or the spread is too wide for a double; the caller
  // then scans plainly.
  bool Build(const ParticleTable& t);

  // Whether every live slot of t holds the position it had at the last Build: then the index
  // still serves t, with the entries above t.Count to be skipped.
  bool Indexes(const ParticleTable& t) const;

  // The column of x; an x beyond the indexed ones gives -1 or one past the last column.
  int32_t ColumnOf(double x) const {
    const double t = (x - minX_) * scale_;
    if (!(t >= 0)) return -1;
    if (t >= columns_) return columns_;
    return static_cast<int32_t>(t);
  }
  int32_t Columns() const { return columns_; }

  // The entries of one column; empty outside the index.
  std::span<const Entry> Column(int32_t column) const {
    if (column < 0 || column >= columns_) return {};
    return std::span<const Entry>(entries_).subspan(columnStart_[column],
                                                    columnStart_[column + 1] - columnStart_[column]);
  }

  // Puts every column in y order, for searches that look up a y range by bisection.
  void SortColumnsByY();

 private:
  double minX_ = 0;
  double scale_ = 1;
  int32_t columns_ = 0;
  std::vector<int32_t> columnOfSlot_;
  std::vector<int32_t> columnStart_;
  std::vector<Entry> entries_;
  std::vector<double> x_;
  std::vector<double> y_;
};

}  // namespace protarion
