/*
 * Requests a rewarded video on a click; only the reward callback sets the shared triple-money time
 * and closes the window, so a click alone changes no money state.
 */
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
  AdManager::Request(this, "triple money", [this] { OnTripleRewarded(); });
}

void TripleMoneyUI::OnTripleRewarded() {
  DataController::tripleMoneySeconds = TripleSeconds;
  Close();
}
