#pragma once
// Splitting a large job into parts that run side by side on the machine's
// cores. Each part writes only its own output, so the parts share nothing
// that needs a lock.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace pelix3 {

// How many parts a job of `units` is worth: one per unitsPerPart, at most
// one per core (and never more than 8), at least 1.
inline int PartCount(size_t units, size_t unitsPerPart) {
  // Asked once: the answer is read from the system each time otherwise.
  static const size_t cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  return static_cast<int>(std::max<size_t>(1, std::min(cores, units / unitsPerPart)));
}

// Runs work(part) for part 0..parts-1: part 0 on the calling thread, the
// others on threads of their own (or on the calling thread too, should the
// system refuse a thread). Returns when all have finished; the first
// exception a part threw is then rethrown.
template <typename Work>
void RunParts(int parts, const Work& work) {
  std::vector<std::future<void>> others;
  std::vector<int> here = {0};
  for (int part = 1; part < parts; ++part) {
    try {
      others.push_back(std::async(std::launch::async, [&work, part] { work(part); }));
    } catch (const std::system_error&) {
      here.push_back(part);
    }
  }
  std::exception_ptr failure;
  for (const int part : here) {
    try {
      if (part < parts) work(part);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  for (std::future<void>& other : others) {
    try {
      other.get();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace pelix3
