// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For pictures too large for the memory: a cap on the test process's address space, so that a
// large allocation fails the same way on every machine whatever its memory and overcommit
// settings, and a count of what Qt says about painting meanwhile.
#include <sys/resource.h>
#include <unistd.h>

#include <QtGlobal>
#include <QString>
#include <cstdio>

namespace protarion::testing {

class AddressSpaceLimit {
 public:
  // Allows `headroom` bytes beyond what the process has mapped now.
  explicit AddressSpaceLimit(rlim_t headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    if (saved_.rlim_max != RLIM_INFINITY && limit.rlim_cur > saved_.rlim_max)
      limit.rlim_cur = saved_.rlim_max;
    active_ = pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
  }
  ~AddressSpaceLimit() {
    if (active_) setrlimit(RLIMIT_AS, &saved_);
  }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

  bool Active() const { return active_; }

 private:
  rlimit saved_{};
  bool active_ = false;
};

// Counts Qt's painting complaints ("QPainter::begin: ...") while it is installed.
class PainterComplaints {
 public:
  PainterComplaints() { count_ = 0, previous_ = qInstallMessageHandler(&Note); }
  ~PainterComplaints() { qInstallMessageHandler(previous_); }
  PainterComplaints(const PainterComplaints&) = delete;
  PainterComplaints& operator=(const PainterComplaints&) = delete;
  int Count() const { return count_; }

 private:
  static void Note(QtMsgType, const QMessageLogContext&, const QString& message) {
    count_ += message.startsWith(QLatin1String("QPainter"));
  }
  static inline int count_ = 0;
  QtMessageHandler previous_;
};

}  // namespace protarion::testing
