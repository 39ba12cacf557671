#include "UI/Popup/TripleMoneyUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "engine/core/Log.h"

namespace {
const bool registered = RegisterPopup<TripleMoneyUI>("TripleMoneyUI");
}

TripleMoneyUI::TripleMoneyUI() {
  DefineMethod("OnTripleClick", [this] { OnTripleClick(); });
  DefineMethod("Close", [this] { Close(); });
}

void TripleMoneyUI::OnTripleClick() {
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("triple money: no advert manager; no video");
    return;
  }
  engine::Ref<TripleMoneyUI> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (TripleMoneyUI* ui = self.Get()) ui->OnTripleRewarded();
  });
}

void TripleMoneyUI::OnTripleRewarded() {
  DataController::tripleMoneySeconds = TripleSeconds;
  Close();
}
