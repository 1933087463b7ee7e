// What the registry does with requests the same on every system: they wait, in the order
// they came, until the program's own thread serves them.
#include "platform/kernel/instance_registry.h"

namespace kernel {

void InstanceRegistry::SetWake(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(mutex_);
  wake_ = std::move(wake);
}

void InstanceRegistry::Receive(intptr_t connection) {
  // A copy that only checks whether we run closes without a request.
  std::optional<std::string> request = ReadRequest(connection);
  if (!request) {
    CloseConnection(connection);
    return;
  }
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(Pending{connection, std::move(*request)});
    wake = wake_;
  }
  if (wake) wake();
}

int InstanceRegistry::ServePending(
    const std::function<std::string(const std::string&)>& handler) {
  std::deque<Pending> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(pending_);
  }
  for (const Pending& p : batch) {
    const std::string reply = handler(p.request);
    ReplyAndClose(p.fd, reply.substr(0, reply.find_first_of("\r\n")) + "\n");
  }
  return static_cast<int>(batch.size());
}

}  // namespace kernel
