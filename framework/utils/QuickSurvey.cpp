/*
 * Start and OnToggle both go through Apply, which normalises the answer, updates the toggles and
 * the done object, and saves. Only OnToggle passes `fromToggle`, so restoring a stored answer at
 * start sends no analytics event.
 */
#include "framework/utils/QuickSurvey.h"

#include <array>

#include "engine/core/Reflect.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void QuickSurvey::Start() {
  if (engine::Text* text = txtQuestion.get()) text->text = question;
  // Answers count from 0 but the fields from 1: answer 0 belongs to option1 and optionText1.
  const std::array<std::pair<engine::Toggle*, const std::string*>, 3> labels{
      {{option1.get(), &optionText1}, {option2.get(), &optionText2}, {option3.get(), &optionText3}}};
  for (const auto& [toggle, label] : labels)
    if (toggle)
      if (auto* text = toggle->gameObject()->GetComponentInChildren<engine::Text>(true)) text->text = *label;
  Apply(StoredAnswer(), false);
}

// May return an out-of-range number if one was stored; Apply turns it into kNoAnswer.
int QuickSurvey::StoredAnswer() const { return engine::PlayerPrefs::GetInt(surveyID, kNoAnswer); }

void QuickSurvey::OnToggle(int option) { Apply(option, true); }

// Expects 0, 1 or 2, as Apply ensures; other values would yield the third text.
const std::string& QuickSurvey::OptionText(int option) const {
  return option == 0 ? optionText1 : option == 1 ? optionText2 : optionText3;
}

void QuickSurvey::Apply(int answer, bool fromToggle) {
  // An invalid option such as 3 therefore clears the survey: all toggles go off and -1 replaces
  // the stored answer.
  if (answer < 0 || answer > 2) answer = kNoAnswer;
  const std::array<engine::Toggle*, 3> toggles{option1.get(), option2.get(), option3.get()};
  // With kNoAnswer no index matches, so each toggle is switched off. Setting them without
  // notifying keeps this from calling OnToggle again.
  for (int i = 0; i < 3; ++i)
    if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(i == answer);
  if (engine::GameObject* done = activeWhenDone.get()) done->SetActive(answer != kNoAnswer);
  engine::PlayerPrefs::SetInt(surveyID, answer);
  engine::PlayerPrefs::Save();
  // The answer is already saved here, so a missing analytics service loses only the event.
  if (answer == kNoAnswer || !fromToggle) return;
  if (IAnalyticsService* analytics = ZtApi::Analytics())
    analytics->TrackEvent("quickSurvey", {{"surveyID", surveyID}, {"option", OptionText(answer)}});
}

KIVRA_REGISTER_COMPONENT(QuickSurvey, engine::Behaviour) {
  type.Field("surveyID", &QuickSurvey::surveyID)
      .Field("question", &QuickSurvey::question)
      .Field("optionText1", &QuickSurvey::optionText1)
      .Field("optionText2", &QuickSurvey::optionText2)
      .Field("optionText3", &QuickSurvey::optionText3)
      .Field("txtQuestion", &QuickSurvey::txtQuestion)
      .Field("option1", &QuickSurvey::option1)
      .Field("option2", &QuickSurvey::option2)
      .Field("option3", &QuickSurvey::option3)
      .Field("activeWhenDone", &QuickSurvey::activeWhenDone)
      .Method("OnToggle", &QuickSurvey::OnToggle);
}

}  // namespace Zentor
