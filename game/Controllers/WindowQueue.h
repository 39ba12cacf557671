#pragma once
// Windows that open by themselves (not from the player's tap) wait here until the player can
// answer them: a finished picture printed by the automatic printer must not cover a running race
// or a minigame, nor pile up on five other rewards. They open one at a time, oldest first, once
// the player is back on the main screen, the stall or the printer screen with nothing over it
// (on the printer screen a picture printed by tap opens at once).
//
// A finished picture's reward is owed from the commit that counts the picture until the commit
// that pays it, so the queue of pictures is saved (GameConstants::kOwedPicturesKey) and a
// picture the player never collected, because the game was killed or quit, is offered again at
// the next start.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Popup;

// One finished picture whose reward has not been paid.
struct OwedPicture {
  std::string printer;  // the printer's text id (PrintData::printerID)
  int picture = 0;      // the printer's finished count before this picture: its 0-based number
  // The printer this picture made current and owned, announced once the reward is taken ("" for
  // none).
  std::string announce;
  bool operator==(const OwedPicture&) const = default;
};

class WindowQueue : public engine::Component {
 public:
  // The queue on the game controller's object (nullptr before the controller is created).
  static WindowQueue* Instance();

  // May a window that opens by itself open now? Only when nothing the player is busy with lies
  // on top: the top window (not closing) is the main screen, the stall or the printer screen, no
  // race or minigame is open, no video plays and the tutorial's dim is off.
  bool MayOpenNow() const;
  // A race or a minigame window is open (a race that has ended counts until its window closes).
  static bool TimedGameOpen();

  // The pictures owed, oldest first, as saved.
  const std::deque<OwedPicture>& Owed() const { return owed_; }
  // Reads the owed pictures from the save (a save without the key owes nothing).
  void LoadOwed();
  // Adds a finished picture and saves the list; call it in the commit that counts the picture.
  void AddOwed(const OwedPicture& picture);
  // The owed picture will announce the printer `announce` once its reward is taken; saves.
  void SetAnnouncement(const std::string& printer, int picture, const std::string& announce);
  // The picture's reward is settled (paid, or its window closed): drops it from the list and
  // saves, returning the entry it was (nothing when it was not owed, e.g. already settled).
  std::optional<OwedPicture> Settle(const std::string& printer, int picture);

  // Runs `step` once no race or minigame is open (at once when none is): for work that a change
  // of state starts by itself and that may open a window. Steps are kept by name, so asking
  // twice runs once.
  void AfterTimedGames(const std::string& name, std::function<void()> step);

  // Opens the oldest owed picture now when it may open; the frame step tries again otherwise.
  void OpenNextIfAllowed();

  void Update(float deltaTime) override;

 private:
  void SaveOwed() const;

  std::deque<OwedPicture> owed_;
  // The picture window this queue opened last: while it stays, the next one waits.
  engine::Ref<Popup> shown_;
  std::vector<std::pair<std::string, std::function<void()>>> afterGames_;
  // The picture window could not be opened in this run.
  bool unavailable_ = false;
};
