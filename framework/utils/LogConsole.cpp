/*
 * Log lines pass through two buffers: the listener fills the shared inbox on the writing thread,
 * and Update moves them to `lines_` and redraws the field. The inbox mutex guards only that
 * handover; `lines_` belongs to the component's own callbacks.
 */
#include "framework/utils/LogConsole.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "framework/utils/DiagnosticBuild.h"

namespace Zentor {

void LogConsole::Start() {
  if (!DiagnosticBuild::IsEnabled()) {
    engine::Log::Warning("[log] the on-screen log console works only in diagnostic builds");
    return;
  }
  // One message a line needs a field that keeps line breaks.
  if (engine::InputField* field = text.get(); field && field->lineType == engine::InputLineType::SingleLine)
    field->lineType = engine::InputLineType::MultiLineNewline;
  // A weak pointer lets a late call find the inbox gone instead of touching a destroyed component.
  std::weak_ptr<Inbox> weak = inbox_;
  // Called on the writing thread under the log's lock: it only queues the line.
  token_ = engine::Log::AddListener([weak](const engine::LogEntry& entry) {
    auto inbox = weak.lock();
    if (!inbox) return;
    std::lock_guard lock(inbox->mutex);
    inbox->lines.push_back(entry.message);
    while (inbox->lines.size() > kMaxLines) inbox->lines.pop_front();
    inbox->changed = true;
  });
}

void LogConsole::Update() {
  if (!token_) return;
  {
    // The lock ends with this block, before the text is built, so threads that log do not wait for
    // the redraw.
    std::lock_guard lock(inbox_->mutex);
    if (!inbox_->changed) return;
    for (auto& line : inbox_->lines) lines_.push_back(std::move(line));
    inbox_->lines.clear();
    inbox_->changed = false;
  }
  while (lines_.size() > kMaxLines) lines_.pop_front();
  Show();
}

void LogConsole::Show() {
  engine::InputField* field = text.get();
  if (!field) return;
  std::string all;
  for (const auto& line : lines_) {
    if (!all.empty()) all.push_back('\n');
    all += line;
  }
  field->SetTextWithoutNotify(all);
}

void LogConsole::OnDestroy() {
  if (token_) engine::Log::RemoveListener(token_);
  // Zero means not listening, so a later Update returns early and a second call removes nothing.
  token_ = 0;
}

KIVRA_REGISTER_COMPONENT_AS(LogConsole, "log", engine::Behaviour) { type.Field("text", &LogConsole::text); }

}  // namespace Zentor
