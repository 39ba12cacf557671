#pragma once
// One staff member's card in the staff shop: name, figure, level and income, and the button of
// the card's state: hire (for money, or by a video for members of the video kind), upgrade
// (levels 1 to 100), a star by video (five at most from level 100), and the mark of a member
// with every star. Hiring adds the member's income per second; each upgrade adds to it; level
// 20 adds the member's share of the tap bonus and every star 0.1 more. A card stays covered by
// its lock while the stall's level is below the member's.
#include <string>
#include <vector>

#include "Data/SecData.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SecItem : public engine::Component {
 public:
  SecItem();

  static constexpr const char* StaffIconPrefix = "sec/";  // + the member's id
  static constexpr int MaxLevel = 100;
  static constexpr int MaxStars = 5;
  static constexpr int BonusLevel = 20;  // the level whose upgrade adds the tap bonus
  static constexpr float StarBonus = 0.1f;

  // Template fields, in declaration order.
  engine::Text* secNameTxt = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* levelText = nullptr;
  engine::Node* getBtn = nullptr;
  engine::Node* upgradeBtn = nullptr;
  engine::Node* videoBtn = nullptr;
  engine::Node* starBtn = nullptr;
  engine::Node* fullStarBtn = nullptr;
  engine::Text* incomeText = nullptr;
  engine::Text* priceText = nullptr;
  std::vector<engine::Node*> stars;
  engine::Node* lockImage = nullptr;
  engine::Text* lockText = nullptr;

  void BindStaff(const SecData& staff);
  void RefreshStaffRow();
  const SecData& Staff() const { return currentStaff_; }

  // Button handlers and the video callbacks.
  void OnGetClick();
  void OnVideoClick();
  void OnUpgradeClick();
  void OnStarClick();
  void OnFullStarClick();
  void OnStaffVideoRewarded();
  void OnStarVideoRewarded();

  // Saved state of a member.
  static bool Owned(const SecData& staff);
  static int Level(const SecData& staff);  // 1 until hired and right after it
  static int Stars(const SecData& staff);
  // Income per second at the member's level; the price of the next hire or upgrade.
  static double Income(const SecData& staff);
  static double Price(const SecData& staff);

 private:
  bool IsTutorialMember() const;
  SecData currentStaff_;
};
