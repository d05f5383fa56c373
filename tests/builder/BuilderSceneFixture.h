#pragma once
// The builder scene "trx" loaded in a harness, with its session found.

#include <gtest/gtest.h>

#include <string>

#include "builder/BuilderManager.h"
#include "builder/TrackTemplate.h"
#include "builder/TrackTemplateInstance.h"
#include "engine/core/GameObject.h"
#include "online/rides/TRXO.h"
#include "support/EngineHarness.h"

namespace kivra::test {

class BuilderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadBuilder(); }

  void LoadBuilder() {
    ASSERT_TRUE(h.LoadScene("trx"));
    h.Step();
    bm = engine::FindObjectOfType<TRX::BuilderManager>();
    ASSERT_NE(bm, nullptr);
  }

  TRX::TrackTemplateInstance* Add(const std::string& id) { return bm->AddTemplateInstance(bm->GetTrackTemplate(id)); }
  TRX::TrackTemplateInstance* AddAndBuild(const std::string& id, bool paid = false) {
    TRX::TrackTemplateInstance* inst = Add(id);
    bm->BuildCurrentInstance(paid);
    return inst;
  }
  // Base -> turn, turn, straight, straight, turn, turn ends at the station's start.
  void BuildCircuit(bool paid = false) {
    for (const char* id : {"turn", "turn", "straight", "straight", "turn", "turn"}) AddAndBuild(id, paid);
  }
  int Reserved() const { return TRX::Online::TRXO::cashReservation(); }

  EngineHarness h;
  TRX::BuilderManager* bm = nullptr;
};

}  // namespace kivra::test
