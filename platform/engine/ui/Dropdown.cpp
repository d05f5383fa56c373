/*
 * Keeps an option list and a raw index, and shows the chosen option in the caption. The raw index
 * may lie outside the list after loading or after the list shrinks, so value() clamps it on
 * reading. Changes to the options refresh the caption but do not raise onValueChanged; that comes
 * from Set alone. Clicks and submits open the list, while cancelling and disabling close it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

int Dropdown::ClampIndex(int v) const {
  if (options_.empty()) return 0;
  // With three options, 5 becomes 2 and -1 becomes 0.
  return Mathf::Clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

int Dropdown::value() const { return ClampIndex(value_); }

void Dropdown::Set(int v, bool sendCallback) {
  if (options_.empty()) return;
  // Compares with the clamped index: with three options and a stored 7, setting 2 counts as no
  // change.
  const int before = value();
  value_ = ClampIndex(v);
  if (value_ == before) return;
  // The caption is updated first, so listeners already see the new choice.
  RefreshShownValue();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // value_ is left alone, so an index cut short by a smaller list comes back when the list grows
  // again.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.emplace_back(t);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Sprite*>& images) {
  for (Sprite* s : images) options_.emplace_back("", s);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // value() keeps this index within the list even when value_ is not.
  const OptionData* shown = options_.empty() ? nullptr : &options_[static_cast<size_t>(value())];
  if (Text* caption = captionText.get()) caption->text = shown ? shown->text : std::string();
  if (Image* img = captionImage.get()) {
    img->sprite = shown ? shown->image : Ref<Sprite>();
    // An option without a sprite switches the caption image off.
    img->SetEnabled(img->sprite.get() != nullptr);
  }
}

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable()) return;
  expanded_ = true;
}

void Dropdown::Hide() { expanded_ = false; }

void Dropdown::OnPointerClick() { Show(); }

void Dropdown::OnSubmit() { Show(); }

void Dropdown::OnCancel() { Hide(); }

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::DescribeType(TypeBuilder<Dropdown>& type) {
  type.Field("template", &Dropdown::templateRect)
      .Field("captionText", &Dropdown::captionText)
      .Field("captionImage", &Dropdown::captionImage)
      .Field("itemText", &Dropdown::itemText)
      .Field("itemImage", &Dropdown::itemImage)
      .Field("options", &Dropdown::options_)
      .Property("value", &Dropdown::value, &Dropdown::SetStoredValue)
      .Field("alphaFadeSpeed", &Dropdown::alphaFadeSpeed)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Method("SetValue", &Dropdown::SetValue)
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Method("ClearOptions", &Dropdown::ClearOptions)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
}

KIVRA_REGISTER_COMPONENT(Dropdown, engine::Selectable) { Dropdown::DescribeType(type); }

}  // namespace engine
