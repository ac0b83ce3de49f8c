// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_index.h"

#include <algorithm>
#include <cmath>

namespace protarion {

bool ColumnIndex::Build(const ParticleTable& t) {
  const int32_t n = t.Count;
  columns_ = 0;
  x_.clear();
  y_.clear();
  if (n < 1) return true;
  double minX = t.X[1];
  double maxX = t.X[1];
  for (int32_t k = 1; k <= n; ++k) {
    if (!std::isfinite(t.X[k]) || !std::isfinite(t.Y[k])) return false;
    minX = std::min(minX, t.X[k]);
    maxX = std::max(maxX, t.X[k]);
  }
  const double range = maxX - minX;
  if (!std::isfinite(range)) return false;
  // Columns one pixel wide, unless the particles spread over more than 2n pixels (after the
  // window shrank, or in a huge world): then wider columns keep the index O(n).
  const int32_t maxColumns = 2 * n;
  minX_ = minX;
  scale_ = range < maxColumns ? 1.0 : (maxColumns - 1) / range;
  columns_ = static_cast<int32_t>(range * scale_) + 1;

  x_.assign(t.X.begin() + 1, t.X.begin() + 1 + n);
  y_.assign(t.Y.begin() + 1, t.Y.begin() + 1 + n);

  // Counting sort by column, stable, so each column keeps ascending slot order.
  columnOfSlot_.resize(static_cast<size_t>(n) + 1);
  columnStart_.assign(static_cast<size_t>(columns_) + 1, 0);
  for (int32_t k = 1; k <= n; ++k) {
    columnOfSlot_[k] = std::min(ColumnOf(t.X[k]), columns_ - 1);
    ++columnStart_[columnOfSlot_[k] + 1];
  }
  for (int32_t c = 1; c <= columns_; ++c) columnStart_[c] += columnStart_[c - 1];
  entries_.resize(static_cast<size_t>(n));
  // Each placement moves its column's start one on; they are shifted back afterwards.
  for (int32_t k = 1; k <= n; ++k) entries_[columnStart_[columnOfSlot_[k]]++] = Entry{t.Y[k], k};
  for (int32_t c = columns_; c > 0; --c) columnStart_[c] = columnStart_[c - 1];
  columnStart_[0] = 0;
  return true;
}

bool ColumnIndex::Indexes(const ParticleTable& t) const {
  const auto n = static_cast<size_t>(t.Count);
  return n <= x_.size() && std::equal(x_.begin(), x_.begin() + n, t.X.begin() + 1) &&
         std::equal(y_.begin(), y_.begin() + n, t.Y.begin() + 1);
}

void ColumnIndex::SortColumnsByY() {
  for (int32_t c = 0; c < columns_; ++c) {
    std::sort(entries_.begin() + columnStart_[c], entries_.begin() + columnStart_[c + 1],
              [](const Entry& a, const Entry& b) { return a.y < b.y; });
  }
}

}  // namespace protarion
