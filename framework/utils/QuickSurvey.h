#pragma once
// A one-question survey with three options shown as toggles. When its scene starts it shows
// the question and the option labels (each toggle's child text) and the stored answer. An
// answer (0, 1 or 2; anything else counts as none, -1) sets the toggles to match without
// raising their change events, shows `activeWhenDone` exactly when there is one, and is
// stored under `surveyID`; an answer given on a toggle is also sent to analytics as
// "quickSurvey" with "surveyID" and "option" (the chosen option's text).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace Zentor {

class QuickSurvey : public engine::Behaviour {
 public:
  static constexpr int kNoAnswer = -1;

  std::string surveyID = "survey1";
  std::string question;
  std::string optionText1;
  std::string optionText2;
  std::string optionText3;
  engine::Ref<engine::Text> txtQuestion;
  engine::Ref<engine::Toggle> option1;
  engine::Ref<engine::Toggle> option2;
  engine::Ref<engine::Toggle> option3;
  engine::Ref<engine::GameObject> activeWhenDone;

  // Bound to the toggles: the option they stand for (0, 1 or 2).
  void OnToggle(int option);

  // The stored answer, -1 when none.
  int StoredAnswer() const;

  void Start() override;

 private:
  void Apply(int answer, bool fromToggle);
  const std::string& OptionText(int option) const;
};

}  // namespace Zentor
