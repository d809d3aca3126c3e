#include "shell/startup_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>

namespace velmora::shell {
namespace {

struct Job {
  const std::function<AppConfig()>* build;
  std::optional<AppConfig> config;
};

void* runJob(void* data) {
  auto* job = static_cast<Job*>(data);
  try {
    job->config = (*job->build)();
  } catch (...) {
    // Reported by the caller as a panic of the configuration build.
    job->config.reset();
  }
  return nullptr;
}

std::string systemReason(int error) {
  char buffer[256] = {};
  // The GNU strerror_r may return a static text instead of filling the buffer.
  return std::string(strerror_r(error, buffer, sizeof buffer));
}

}  // namespace

StartupResult buildOnStartupThread(const std::function<AppConfig()>& build) {
  pthread_attr_t attributes;
  if (const int error = pthread_attr_init(&attributes); error != 0) {
    return ThreadNotCreated{systemReason(error)};
  }
  Job job{&build, std::nullopt};
  pthread_t thread;
  int error = pthread_attr_setstacksize(&attributes, STARTUP_STACK_BYTES);
  if (error == 0) {
    error = pthread_create(&thread, &attributes, runJob, &job);
  }
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    return ThreadNotCreated{systemReason(error)};
  }
  pthread_join(thread, nullptr);
  if (!job.config) {
    return BuildPanicked{};
  }
  return std::move(*job.config);
}

}  // namespace velmora::shell
