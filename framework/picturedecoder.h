// Pictures decoded on worker threads while the start goes on. A job gets its own copies of what it
// reads and hands its pixels back through a future; the workers share only the queue, under its lock.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/images.h"

namespace framework {

struct TDecodedPicture {
  TImageResult result = TImageResult::ok;
  TTexture tex;
  std::string error;
};

class TPictureDecoder {
public:
  explicit TPictureDecoder(unsigned workers);
  // Jobs not started yet are dropped; the running ones are finished first.
  ~TPictureDecoder();
  TPictureDecoder(const TPictureDecoder&) = delete;
  TPictureDecoder& operator=(const TPictureDecoder&) = delete;

  // Runs job on a worker (started with the first job).
  std::future<TDecodedPicture> decode(std::function<TDecodedPicture()> job);

private:
  void work();
  const unsigned workercount;
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::packaged_task<TDecodedPicture()>> queue; // under lock
  bool stopping = false;                                   // under lock
  std::vector<std::thread> workers;
};

} // namespace framework
