/*
 * Runs picture jobs in the order they arrive on threads that are added one per job up to a fixed
 * limit.
 */
#include "framework/picturedecoder.h"

#include <algorithm>

namespace framework {

TPictureDecoder::TPictureDecoder(unsigned workers) : workercount(std::max(1u, workers)) {}

TPictureDecoder::~TPictureDecoder() {
  {
    std::lock_guard<std::mutex> g(lock);
    stopping = true;
    // Destroying a queued task breaks its promise, so a caller waiting on that future gets an
    // exception rather than blocking forever.
    queue.clear();
  }
  wake.notify_all();
  for (std::thread& t : workers) t.join();
}

std::future<TDecodedPicture> TPictureDecoder::decode(std::function<TDecodedPicture()> job) {
  std::packaged_task<TDecodedPicture()> task(std::move(job));
  // Must come before the move below, which leaves task without its shared state.
  std::future<TDecodedPicture> result = task.get_future();
  {
    std::lock_guard<std::mutex> g(lock);
    queue.push_back(std::move(task));
    if (workers.size() < workercount)
      workers.emplace_back([this] { work(); });
  }
  wake.notify_one();
  return result;
}

void TPictureDecoder::work() {
  for (;;) {
    std::packaged_task<TDecodedPicture()> task;
    {
      std::unique_lock<std::mutex> g(lock);
      wake.wait(g, [this] { return stopping || !queue.empty(); });
      if (stopping) return;
      task = std::move(queue.front());
      queue.pop_front();
    }
    // Runs unlocked so other workers can fetch jobs; an exception from the job lands in its
    // future.
    task();
  }
}

} // namespace framework
