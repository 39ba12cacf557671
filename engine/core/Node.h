#pragma once
// A scene object: a name, a tag, an active flag, a rectangle transform and components, in a
// tree. The rectangle transform works like a user-interface layout rectangle: anchors in the
// parent's rectangle, a pivot, an anchored position and a size delta; plus local scale and
// rotation (degrees, counter-clockwise). World coordinates are canvas units, y up.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  // A node outside any scene (for building templates); attach it with AddChild.
  static std::unique_ptr<Node> CreateDetached(std::string name);

  std::string name;
  std::string tag;

  // Rectangle transform.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float localRotation = 0;  // degrees, counter-clockwise

  // Tree.
  Scene* GetScene() const { return scene_; }
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::vector<Node*> Children() const;
  // Creates a new active child at the end of the children.
  Node* CreateChild(std::string name);
  // Attaches a detached subtree as the last child, keeping its local transform. When the
  // parent is active in a scene, the subtree's components wake and enable here.
  Node* AddChild(std::unique_ptr<Node> child);
  // Moves this node under another parent (as its last child). With worldPositionStays the
  // node keeps its world position (its anchored position is adjusted).
  void SetParent(Node* newParent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
  std::string Path() const;                     // names from the scene root, joined by '/'

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Destruction at the end of the frame; idempotent.
  void Destroy();
  bool IsDestroying() const { return destroying_; }

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  Component* AddComponentObject(std::unique_ptr<Component> component) { return AttachComponent(std::move(component)); }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponents<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* GetComponentByTypeName(std::string_view typeName) const;

  // Finding.
  // A relative path of child names joined by '/', inactive children included.
  Node* Find(std::string_view path) const;
  // The first descendant (depth first, pre-order) with that name; this node excluded.
  Node* FindDescendant(std::string_view name, bool includeInactive = true) const;
  std::vector<Node*> FindDescendantsWithTag(std::string_view tag, bool includeInactive = false) const;

  // Geometry.
  // Size of the rectangle: the anchors' span in the parent's rectangle plus sizeDelta.
  Vec2 Size() const;
  void SetSize(Vec2 size);  // adjusts sizeDelta so that Size() == size
  // The rectangle in local space, relative to the pivot.
  Rect LocalRect() const;
  // Position of the pivot in the parent's local space (relative to the parent's pivot).
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  // Local space -> world (canvas) space.
  Affine LocalToWorldMatrix() const;
  Vec2 WorldPosition() const;  // the pivot in world space
  void SetWorldPosition(Vec2 world);
  Vec2 WorldToLocal(Vec2 world) const;  // a world point in this node's local space
  Vec2 LocalToWorld(Vec2 local) const;
  // The axis-aligned bounds of the rectangle in world space (rotation widens it).
  Rect WorldRect() const;
  Vec2 LossyScale() const;

 private:
  friend class Scene;
  friend class Component;
  Component* AttachComponent(std::unique_ptr<Component> component);
  std::unique_ptr<Node> DetachFromParent();
  void SetSceneRecursive(Scene* scene);
  void RefreshActive(bool parentActive);
  void ActivateComponents();
  void DeactivateComponents();
  void DestroyNow();
  template <typename T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && scene_ && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectComponents<T>(out, includeInactive);
  }

  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
};

}  // namespace engine
