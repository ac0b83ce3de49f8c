// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_pool.h"

#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

namespace protarion {
namespace {

// An outcome as the worker sends it: the fixed fields, then the samples, all as raw words (both
// ends are the same program on the same machine).
struct OutcomeHead {
  int64_t samples;
  Counts last;
  int32_t startHe4;
  int64_t firstHe4Frame;
  int64_t halfHFrame;
};

// Loops because a pipe may take only part of the bytes at once. An interrupted write is repeated;
// size 0 succeeds without touching bytes, which an empty sample vector needs.
bool WriteAll(int fd, const void* bytes, size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void WorkerMain(int fd, const PlannedRun& planned, const SeriesSettings& settings) {
  // The parent's handlers would remove its pending output files; a worker leaves them alone and
  // ends with its parent.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(signal, SIG_DFL);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const RunOutcome run = MakeRun(planned, settings);
  const OutcomeHead head{static_cast<int64_t>(run.samples.size()), run.last, run.startHe4, run.firstHe4Frame,
                         run.halfHFrame};
  // The head goes first, since Decode learns from it how many samples must follow.
  const bool sent = WriteAll(fd, &head, sizeof head) &&
                    WriteAll(fd, run.samples.data(), run.samples.size() * sizeof(Counts));
  // No exit handlers and no stdio flush: those belong to the parent.
  _exit(sent ? 0 : 1);
}

// Rebuilds what WorkerMain sent; run is left untouched when the length does not fit.
bool Decode(const std::string& bytes, const PlannedRun& planned, RunOutcome& run) {
  OutcomeHead head{};
  if (bytes.size() < sizeof head) return false;
  std::memcpy(&head, bytes.data(), sizeof head);
  // The sign is tested before the cast, which would turn a negative count into a huge one. With
  // samples = 3 exactly 3 * sizeof(Counts) bytes must follow the head, no fewer and no more.
  if (head.samples < 0 ||
      bytes.size() - sizeof head != static_cast<uint64_t>(head.samples) * sizeof(Counts)) {
    return false;
  }
  // The plan is not sent through the pipe; the parent still has it.
  run.planned = planned;
  run.samples.resize(static_cast<size_t>(head.samples));
  std::memcpy(run.samples.data(), bytes.data() + sizeof head, bytes.size() - sizeof head);
  run.last = head.last;
  run.startHe4 = head.startHe4;
  run.firstHe4Frame = head.firstHe4Frame;
  run.halfHFrame = head.halfHFrame;
  return true;
}

struct Worker {
  pid_t pid;
  int fd;
  size_t run;
  std::string bytes;
};

std::string RunName(const PlannedRun& planned) {
  return "the run of " + std::to_string(planned.atoms) + " atoms with seed " + std::to_string(planned.seed);
}

// Waits for a worker that has ended and says whether it ended well.
bool Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A worker killed by a signal counts as failed, as does one that exits with 1 because its
  // outcome could not be sent.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Keeps references to the runs, settings and events, which must outlive it. Between steps next_
// equals delivered_ plus the sizes of waiting_ and workers_: each started run is in exactly one of
// these.
class Pool {
 public:
  Pool(const std::vector<PlannedRun>& runs, const SeriesSettings& settings, int32_t jobs,
       const PoolEvents& events)
      : runs_(runs), settings_(settings), jobs_(jobs < 1 ? 1 : jobs), events_(events) {}
  // Workers remain here only when Run stopped early. They are killed first, or Reap would wait for
  // their runs to end.
  ~Pool() {
    for (Worker& w : workers_) {
      kill(w.pid, SIGKILL);
      close(w.fd);
      Reap(w.pid);
    }
  }

  bool Run(std::string& error) {
    while (delivered_ < runs_.size()) {
      // At least one worker runs when Serve is called: with none left, Deliver has emptied
      // waiting_, so both limits leave room and a run is still to start. Otherwise poll would wait
      // forever on an empty list.
      while (next_ < runs_.size() && workers_.size() < static_cast<size_t>(jobs_) &&
             waiting_.size() < 2 * static_cast<size_t>(jobs_)) {
        if (!Start(error)) return false;
      }
      if (!Serve(error)) return false;
    }
    return true;
  }

 private:
  bool Start(std::string& error) {
    int ends[2];
    if (pipe(ends) != 0) {
      error = "cannot start a run: " + std::string(std::strerror(errno));
      return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      error = "cannot start a run: " + std::string(std::strerror(errno));
      close(ends[0]);
      close(ends[1]);
      return false;
    }
    if (pid == 0) {
      close(ends[0]);
      // The child inherits the read ends of its siblings' pipes; closing them leaves the parent as
      // their only reader.
      for (const Worker& w : workers_) close(w.fd);
      WorkerMain(ends[1], runs_[next_], settings_);
    }
    // While the parent held the write end, read would never report the end of the pipe and the run
    // would never finish.
    close(ends[1]);
    workers_.push_back({pid, ends[0], next_, {}});
    ++next_;
    return true;
  }

  // Reads what the workers have sent, waiting until one of them has something; a worker whose
  // pipe is at its end has finished.
  bool Serve(std::string& error) {
    std::vector<pollfd> polls;
    for (const Worker& w : workers_) polls.push_back({w.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) return true;
      error = "cannot wait for the runs: " + std::string(std::strerror(errno));
      return false;
    }
    // Backwards, because Finish erases entry k: only workers already handled move, so polls[k] and
    // workers_[k] still belong together.
    for (size_t k = polls.size(); k-- > 0;) {
      if (polls[k].revents == 0) continue;
      Worker& w = workers_[k];
      char piece[65536];
      const ssize_t n = read(w.fd, piece, sizeof piece);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.bytes.append(piece, static_cast<size_t>(n));
        continue;
      }
      // Zero bytes mean the end of the pipe; a read error also ends here, but as a failure.
      if (!Finish(k, n == 0, error)) return false;
    }
    return Deliver();
  }

  bool Finish(size_t k, bool atEnd, std::string& error) {
    // Taken out of the list before anything can fail, so the destructor never kills or reaps this
    // process a second time.
    Worker w = std::move(workers_[k]);
    workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(k));
    // Closed before Reap: after a read error the worker may still be writing, and a full pipe
    // nobody reads would keep both waiting.
    close(w.fd);
    const bool ended = Reap(w.pid);
    RunOutcome run;
    if (!atEnd || !ended || !Decode(w.bytes, runs_[w.run], run)) {
      error = RunName(runs_[w.run]) + " failed in its worker process";
      return false;
    }
    waiting_.emplace(w.run, std::move(run));
    ++finished_;
    if (events_.finished) events_.finished(static_cast<int64_t>(finished_));
    return true;
  }

  // If runs 1 and 2 finish before run 0, both stay in waiting_; once run 0 arrives, all three go
  // out in one call. The map is sorted, so its first entry is the earliest run.
  bool Deliver() {
    for (auto first = waiting_.begin(); first != waiting_.end() && first->first == delivered_;
         first = waiting_.begin()) {
      if (!events_.deliver(first->second)) return false;
      waiting_.erase(first);
      ++delivered_;
    }
    return true;
  }

  const std::vector<PlannedRun>& runs_;
  const SeriesSettings& settings_;
  const int32_t jobs_;
  const PoolEvents& events_;
  std::vector<Worker> workers_;
  std::map<size_t, RunOutcome> waiting_;  // finished, by run, until every earlier run is delivered
  size_t next_ = 0;
  size_t delivered_ = 0;
  size_t finished_ = 0;
};

}  // namespace

// Falls back to 1 when the mask cannot be read.
int32_t AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count < 1 ? 1 : count;
}

// The pool's destructor runs on return, so no worker outlives the call. An empty list of runs
// succeeds at once.
bool RunInWorkers(const std::vector<PlannedRun>& runs, const SeriesSettings& settings, int32_t jobs,
                  const PoolEvents& events, std::string& error) {
  Pool pool(runs, settings, jobs, events);
  return pool.Run(error);
}

}  // namespace protarion
