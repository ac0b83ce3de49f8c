// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "close_pairs.h"

#include <algorithm>
#include <span>
#include <vector>

#include "column_index.h"

namespace protarion {

namespace {

using Entry = ColumnIndex::Entry;

// Reused from frame to frame to spare the allocations; no search runs inside another.
ColumnIndex& SharedIndex() {
  static ColumnIndex index;
  return index;
}
std::vector<int32_t>& SharedPartners() {
  static std::vector<int32_t> partners;
  return partners;
}

// Offers the partners of i, in ascending slot order, to accept.
std::optional<SlotPair> FirstAccepted(int32_t i, std::vector<int32_t>& partners,
                                      const PairAcceptance& accept) {
  std::sort(partners.begin(), partners.end());
  for (const int32_t j : partners) {
    if (accept(i, j)) return SlotPair{i, j};
  }
  return std::nullopt;
}

// Every close H pair, as (lower slot, higher slot) in ascending order. Each entry meets the rest
// of its column and the whole next column; a y difference above 0.5 in double rules a pair out
// before the exact test. False when that takes more than budget meetings: crowded columns.
bool CollectCloseHHPairs(const ParticleTable& h, const ColumnIndex& index, int64_t budget,
                         std::vector<SlotPair>& pairs) {
  pairs.clear();
  const auto meet = [&h, &pairs](const Entry& a, const Entry& b) {
    if (std::fabs(a.y - b.y) > 0.5) return;
    const int32_t i = std::min(a.slot, b.slot);
    const int32_t j = std::max(a.slot, b.slot);
    if (CloseWithin(h.X[i], h.Y[i], h.X[j], h.Y[j], HHLimit)) pairs.push_back(SlotPair{i, j});
  };
  for (int32_t c = 0; c < index.Columns(); ++c) {
    const std::span<const Entry> column = index.Column(c);
    const std::span<const Entry> next = index.Column(c + 1);
    for (auto a = column.begin(); a != column.end(); ++a) {
      budget -= (column.end() - a - 1) + static_cast<int64_t>(next.size());
      if (budget < 0) return false;
      for (auto b = a + 1; b != column.end(); ++b) meet(*a, *b);
      for (const Entry& b : next) meet(*a, b);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return true;
}

// The entries of a y-sorted column whose y may lie within limit of y (a double difference of
// at most limit): one run, as rounding keeps the order of the differences.
std::span<const Entry> WithinY(std::span<const Entry> column, double y, double limit) {
  const auto first = std::partition_point(column.begin(), column.end(),
                                          [y, limit](const Entry& e) { return y - e.y > limit; });
  const auto last =
      std::partition_point(first, column.end(), [y, limit](const Entry& e) { return e.y - y <= limit; });
  return {first, last};
}

// For crowded columns (a 1 x 1 world puts every H on one of four points): with the columns in
// y order, the partners of each i are gathered only when its turn comes, so the search stops at
// the first acceptance without meeting every close pair first.
std::optional<SlotPair> FirstAcceptedHHPairByOuterSlot(const ParticleTable& h, ColumnIndex& index,
                                                       const PairAcceptance& accept) {
  index.SortColumnsByY();
  std::vector<int32_t>& partners = SharedPartners();
  for (int32_t i = 1; i < h.Count; ++i) {
    partners.clear();
    const int32_t c = index.ColumnOf(h.X[i]);
    for (int32_t cc = c - 1; cc <= c + 1; ++cc) {
      for (const Entry& e : WithinY(index.Column(cc), h.Y[i], 0.5)) {
        if (e.slot > i && CloseWithin(h.X[i], h.Y[i], h.X[e.slot], h.Y[e.slot], HHLimit)) {
          partners.push_back(e.slot);
        }
      }
    }
    if (const auto pair = FirstAccepted(i, partners, accept)) return pair;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SlotPair> FirstAcceptedHHPairPlain(const ParticleTable& h, const PairAcceptance& accept) {
  for (int32_t i = 1; i < h.Count; ++i) {
    const double xi = h.X[i];
    const double yi = h.Y[i];
    for (int32_t j = i + 1; j <= h.Count; ++j) {
      if (CloseWithin(xi, yi, h.X[j], h.Y[j], HHLimit) && accept(i, j)) return SlotPair{i, j};
    }
  }
  return std::nullopt;
}

std::optional<SlotPair> FirstAcceptedHHPair(const ParticleTable& h, const PairAcceptance& accept) {
  if (h.Count < 2) return std::nullopt;
  ColumnIndex& index = SharedIndex();
  if (!index.Build(h)) return FirstAcceptedHHPairPlain(h, accept);
  static std::vector<SlotPair> pairs;
  // A spread-out table meets about six entries per H; sixteen per H means crowded columns.
  if (!CollectCloseHHPairs(h, index, 16 * int64_t{h.Count}, pairs)) {
    return FirstAcceptedHHPairByOuterSlot(h, index, accept);
  }
  for (const SlotPair& pair : pairs) {
    if (accept(pair.i, pair.j)) return pair;
  }
  return std::nullopt;
}

std::optional<SlotPair> FirstAcceptedDHPairPlain(const ParticleTable& d, int32_t dCount,
                                                 const ParticleTable& h, const PairAcceptance& accept) {
  for (int32_t i = 1; i <= dCount; ++i) {
    for (int32_t j = 1; j <= h.Count; ++j) {
      if (CloseWithin(d.X[i], d.Y[i], h.X[j], h.Y[j], DHLimit) && accept(i, j)) return SlotPair{i, j};
    }
  }
  return std::nullopt;
}

// The H are indexed; each D in turn meets the H of the five columns around its own. A D and an
// H are accepted almost surely once close, so the search ends at the first D with a close H.
// The index the H + H pass built just before serves as long as the H have not moved: that pass
// only lowers the count.
std::optional<SlotPair> FirstAcceptedDHPair(const ParticleTable& d, int32_t dCount, const ParticleTable& h,
                                            const PairAcceptance& accept) {
  if (dCount < 1 || h.Count < 1) return std::nullopt;
  ColumnIndex& index = SharedIndex();
  bool finite = index.Indexes(h) || index.Build(h);
  for (int32_t i = 1; i <= dCount; ++i) finite = finite && std::isfinite(d.X[i]) && std::isfinite(d.Y[i]);
  if (!finite) return FirstAcceptedDHPairPlain(d, dCount, h, accept);
  std::vector<int32_t>& partners = SharedPartners();
  for (int32_t i = 1; i <= dCount; ++i) {
    partners.clear();
    const int32_t c = index.ColumnOf(d.X[i]);
    for (int32_t cc = c - 2; cc <= c + 2; ++cc) {
      for (const Entry& e : index.Column(cc)) {
        if (e.slot <= h.Count && std::fabs(d.Y[i] - e.y) <= 1 &&
            CloseWithin(d.X[i], d.Y[i], h.X[e.slot], h.Y[e.slot], DHLimit)) {
          partners.push_back(e.slot);
        }
      }
    }
    if (const auto pair = FirstAccepted(i, partners, accept)) return pair;
  }
  return std::nullopt;
}

}  // namespace protarion
