#pragma once
// The on-screen log console (scene type "log"): while its scene runs it shows every engine
// log message in its input field, one message a line, the last `kMaxLines` only. Messages
// may be written on any thread; they reach the field on the main thread, once a frame.
//
// It works only in diagnostic builds (DiagnosticBuild): elsewhere it stays empty, since the
// log can carry server replies that are no business of whoever holds the device.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}

namespace Zentor {

class LogConsole : public engine::Behaviour {
 public:
  static constexpr size_t kMaxLines = 200;

  engine::Ref<engine::InputField> text;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool listening() const { return token_ != 0; }

 private:
  struct Inbox {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool changed = false;
  };
  void Show();

  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::deque<std::string> lines_;
  int token_ = 0;
};

}  // namespace Zentor
