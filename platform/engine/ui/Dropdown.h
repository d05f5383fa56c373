#pragma once
// A choice among options. value is the chosen option's index, kept within the options;
// setting it raises onValueChanged(int) when it changes and shows the choice in the caption.
// The list itself is not built headless: Show and Hide only keep whether it is open.

#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    Ref<Sprite> image;

    OptionData() = default;
    explicit OptionData(std::string t, Sprite* i = nullptr) : text(std::move(t)), image(i) {}

    static void Describe(StructBuilder<OptionData>& b) {
      b.Field("text", &OptionData::text).Field("image", &OptionData::image);
    }
  };

  Ref<RectTransform> templateRect;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  float alphaFadeSpeed = 0.15f;
  EventListOf<int> onValueChanged;

  const std::vector<OptionData>& options() const { return options_; }
  // Replaces the options; the value is kept within them and the caption refreshed.
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void AddOptions(const std::vector<Sprite*>& images);
  void ClearOptions();

  // The chosen index, within the options (0 when there are none).
  int value() const;
  // Clamped to the options; ignored while there are none.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }

  // Shows the chosen option's text and image in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return expanded_; }
  virtual void OnPointerClick();
  virtual void OnSubmit();
  virtual void OnCancel();
  void OnPointerClick(PointerEventData& eventData) override { OnPointerClick(); }
  void OnSubmit(BaseEventData& eventData) override { OnSubmit(); }
  void OnCancel(BaseEventData& eventData) override { OnCancel(); }

  void Start() override;
  void OnDisable() override;

  static void DescribeType(TypeBuilder<Dropdown>& type);

 private:
  void Set(int v, bool sendCallback);
  int ClampIndex(int v) const;
  // Scene data: kept as given, read back within the options.
  void SetStoredValue(int v) { value_ = v; }

  std::vector<OptionData> options_;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
