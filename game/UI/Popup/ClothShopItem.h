#pragma once
// One outfit of the wardrobe: its name and icon, and by its state the worn mark, the put-on
// button, or the lock with the level that opens it or the videos watched and needed. A video
// outfit counts its watched videos and is flagged as owned when the count is reached.
#include "Data/ClothData.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class ClothShopItem : public engine::Component {
 public:
  ClothShopItem();

  static constexpr const char* UnlockLevelRole = "clothShop.unlockLevel";      // {0} the level
  static constexpr const char* VideoProgressRole = "clothShop.videoProgress";  // {0} watched, {1} needed

  engine::Text* clothNameTxt = nullptr;
  engine::Image* icon = nullptr;
  engine::Node* changeBtn = nullptr;
  engine::Node* videoBtn = nullptr;
  engine::Text* unlockVideoText = nullptr;
  engine::Node* levelBtn = nullptr;
  engine::Text* unlockLevelText = nullptr;
  engine::Node* currentTxt = nullptr;
  engine::Node* lockImage = nullptr;

  void BindCloth(const ClothData& cloth);
  void RefreshClothRow();
  void OnChangeCloth();
  void OnVideoClick();
  void OnLevelBtnClick();

  const ClothData& CurrentCloth() const { return currentCloth_; }
  // Videos watched for this outfit so far (saved per outfit).
  int VideoCount() const;

 private:
  void OnClothVideoWatched();
  ClothData currentCloth_;
};
