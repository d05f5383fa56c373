/*
 * Creates short on-screen messages that remove themselves. ShowToast copies the template and fills
 * the copy's fields; Start then puts them into the label and icons and begins Expire. The fields
 * must be set before Start runs, because it reads the text and type only once.
 */
#include "screens/ui/UIToast.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourcesLoad.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

UIToast* UIToast::ShowToast(const std::string& txt, int type, float tm) {
  engine::GameObject* original = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!original) {
    engine::Log::Warning(std::string("no toast template '") + kPrefab + "'; not shown: " + txt);
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(original);
  UIToast* toast = copy ? copy->GetComponent<UIToast>() : nullptr;
  if (!toast) {
    engine::Log::Warning(std::string("the toast template '") + kPrefab + "' has no UIToast; not shown: " + txt);
    // Without a UIToast nothing would ever remove this copy, so it is destroyed here.
    if (copy) engine::Destroy(copy);
    return nullptr;
  }
  engine::DontDestroyOnLoad(copy);
  toast->_txt = txt;
  toast->_tp = type;
  toast->_tm = tm;
  return toast;
}

void UIToast::Start() {
  if (engine::Text* label = text.get()) label->text = _txt;
  // Each icon is tested on its own, so a type other than 1 or 2 shows neither.
  if (engine::Image* icon = imgWarning.get()) icon->gameObject()->SetActive(_tp == TYPE_WARNING);
  if (engine::Image* icon = imgOK.get()) icon->gameObject()->SetActive(_tp == TYPE_OK);
  StartCoroutine(Expire(), "Expire");
}

engine::Routine UIToast::Expire() {
  // Real time lets a toast expire even while the time scale is 0. A NaN or infinite _tm counts as
  // 0.
  co_await engine::WaitForSecondsRealtime(std::isfinite(_tm) ? _tm : 0.0f);
  engine::Destroy(gameObject());
}

KIVRA_REGISTER_COMPONENT(UIToast, engine::Behaviour) {
  type.Field("text", &UIToast::text)
      .Field("imgWarning", &UIToast::imgWarning)
      .Field("imgOK", &UIToast::imgOK)
      .Field("_tm", &UIToast::_tm)
      .Field("_txt", &UIToast::_txt)
      .Field("_tp", &UIToast::_tp);
}
