/*
 * Owns a tree of nodes with their components, spreads scene membership and activity down it, and
 * computes geometry from anchors, pivots, rotations and scales. A node counts as active only when
 * it has a scene, its own flag is set and its parent is active, so a structural change updates
 * links first, then the scene, then activity. Component callbacks run during that last step and
 * may change the tree or free nodes, which is why the pass holds Ref handles. Geometry is not
 * cached: each request works it out again from the ancestors.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name_) : name(std::move(name_)) {}

Node::~Node() {
  // Children first, then components; nothing is called back here (that happened in
  // DestroyNow or in the scene's teardown).
  children_.clear();
  components_.clear();
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) { return std::make_unique<Node>(std::move(name)); }

std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

Node* Node::CreateChild(std::string childName) { return AddChild(CreateDetached(std::move(childName))); }

// Takes ownership of a child that must not be null; the returned pointer is only borrowed. The
// scene is set before activity is refreshed, because RefreshActive treats a node without a scene
// as inactive.
Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->SetSceneRecursive(scene_);
  raw->RefreshActive(activeInHierarchy_);
  return raw;
}

// Hands ownership to the caller and clears only the parent link; the scene pointer and activity
// flags stay as they were. A root returns null.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
  if (it == siblings.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy this node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  // IsChildOf counts the node itself, so this refuses both parenting a node to itself and closing
  // a cycle. The current parent is accepted silently and the sibling order is kept.
  if (!newParent || newParent == parent_ || newParent->IsChildOf(this)) {
    if (newParent == parent_ && newParent) return;
    if (!newParent || newParent->IsChildOf(this)) {
      Log::Error("SetParent refused for '" + name + "'");
      return;
    }
  }
  // Read before detaching, since both values depend on the old ancestors.
  Vec2 world = WorldPosition();
  Vec2 lossy = LossyScale();
  std::unique_ptr<Node> self = DetachFromParent();
  if (!self) return;
  newParent->children_.push_back(std::move(self));
  parent_ = newParent;
  SetSceneRecursive(newParent->scene_);
  if (worldPositionStays) {
    Vec2 parentScale = newParent->LossyScale();
    // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5. A zero parent
    // scale cannot be divided out, so the local scale is then left alone.
    if (parentScale.x != 0 && parentScale.y != 0) localScale = {lossy.x / parentScale.x, lossy.y / parentScale.y};
    SetWorldPosition(world);
  }
  RefreshActive(newParent->activeInHierarchy_);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int current = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == current) return;
  std::unique_ptr<Node> self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + current);
  // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B, C,
  // and inserting at 2 gives B, C, A.
  siblings.insert(siblings.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) - 1 : 0); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

// Leaves out the root's name unless the node is the root: B under A under the root gives "A/B", a
// path that Find on the root accepts.
std::string Node::Path() const {
  if (!parent_) return name;
  std::string parentPath = parent_->parent_ ? parent_->Path() + "/" : std::string();
  return parentPath + name;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to ask, so being in a scene stands in for an active parent.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr));
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  // The registered_ flag keeps a component from being registered again when its node is
  // reparented.
  if (scene)
    for (auto& c : components_)
      if (!c->registered_) {
        c->registered_ = true;
        scene->RegisterComponent(c.get());
      }
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::RefreshActive(bool parentActive) {
  // First every flag of the subtree is brought up to date, then the components hear about it,
  // so an Awake or OnEnable already sees the whole subtree in its new state.
  std::vector<Node*> changed;
  std::vector<Node*> stack{this};
  // Runs parallel to the node stack: each entry is the parent state for the node at the same
  // position, so the two are pushed and popped together.
  std::vector<bool> parentStates{parentActive};
  while (!stack.empty()) {
    Node* n = stack.back();
    bool pa = parentStates.back();
    stack.pop_back();
    parentStates.pop_back();
    bool now = pa && n->activeSelf_ && n->scene_ != nullptr;
    if (now == n->activeInHierarchy_) continue;  // its subtree keeps its state too
    n->activeInHierarchy_ = now;
    changed.push_back(n);
    // Pushed in reverse so that children are popped in sibling order; callbacks then run parent
    // first and siblings from first to last.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) {
      stack.push_back(it->get());
      parentStates.push_back(now);
    }
  }
  // The handles are taken before the first callback, because a callback may free nodes further
  // down the list.
  std::vector<Ref<Node>> refs(changed.begin(), changed.end());
  for (size_t i = 0; i < refs.size(); ++i) {
    Node* n = refs[i].Get();
    if (!n) continue;
    // The flag is read afresh because an earlier callback may have switched this node again. The
    // nested pass has then already called its components, and their enabledCalled_ flags prevent a
    // second call.
    if (n->activeInHierarchy_)
      n->ActivateComponents();
    else
      n->DeactivateComponents();
  }
}

void Node::ActivateComponents() {
  // Indexing with a fresh size check tolerates callbacks that attach components to this node,
  // which can reallocate the vector and would invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) {
    Ref<Component> ref(components_[i].get());
    Component* c = ref.Get();
    if (!c || c->destroyed_) continue;
    if (!c->awoken_) {
      // Set before the call, so an activation triggered from inside Awake cannot run it twice.
      c->awoken_ = true;
      c->Awake();
      c = ref.Get();
      if (!c) continue;
    }
    if (!activeInHierarchy_) return;  // Awake deactivated the object
    if (c->enabled_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
      c = ref.Get();
      if (!c) continue;
    }
    if (c->enabled_ && !c->started_ && scene_) scene_->QueueStart(c);
  }
}

void Node::DeactivateComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (c->enabledCalled_) {
      // Cleared first, so a nested deactivation from OnDisable does not call it again.
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    // Reached for disabled components too, since their routines can be running without a pending
    // OnDisable.
    if (scene_) scene_->StopRoutinesOf(c);
  }
}

// Only marks and queues the node: it stays in the tree until DestroyNow, but Find already skips
// it.
void Node::Destroy() {
  if (destroying_) return;
  destroying_ = true;
  if (scene_) scene_->QueueDestroy(this);
}

void Node::DestroyNow() {
  // Disable callbacks first (the whole subtree), then destruction callbacks, then free.
  if (activeInHierarchy_) {
    // Clearing the node's own flag makes RefreshActive switch the subtree off whatever the
    // parent's state.
    activeSelf_ = false;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : false);
  }
  std::vector<Node*> all;
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    all.push_back(n);
    n->destroying_ = true;
    for (auto& child : n->children_) stack.push_back(child.get());
  }
  // The list holds parents before their descendants, so OnDestroy reaches a node before its
  // children.
  for (Node* n : all) {
    for (auto& c : n->components_) {
      if (c->destroyed_) continue;
      // Set before OnDestroy, so a routine started from that callback is refused.
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      if (scene_) {
        // The scene was given raw pointers to this component, so it must drop them before the
        // memory is freed below.
        scene_->StopRoutinesOf(c.get());
        scene_->CancelInvoke(c.get(), nullptr);
        scene_->ForgetComponent(c.get());
      }
    }
  }
  // For a root this yields null and frees nothing; the root stays with whoever owns it.
  std::unique_ptr<Node> self = DetachFromParent();
  // self goes out of scope here: the subtree and its components are freed.
}

// Takes ownership. On an inactive node the component is only stored, and registered if there is a
// scene; its Awake waits for ActivateComponents.
Component* Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  if (scene_) {
    raw->registered_ = true;
    scene_->RegisterComponent(raw);
  }
  if (activeInHierarchy_) {
    Ref<Component> ref(raw);
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have destroyed the component, disabled it or deactivated the node. It may also
    // have toggled SetEnabled off and on, which already ran OnEnable; enabledCalled_ catches that
    // case.
    if (ref && raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
    if (ref && raw->enabled_ && scene_) scene_->QueueStart(raw);
  }
  return raw;
}

Component* Node::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->TypeName() == typeName) return c.get();
  return nullptr;
}

// Each segment matches direct children only, and the first match wins without trying later
// siblings of the same name. Empty segments are skipped, so "a//b" equals "a/b" and an empty path
// returns this node. Inactive nodes are found too.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& child : current->children_)
      if (child->name == part && !child->destroying_) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<Node*>(current);
}

// Searches depth first: a child's whole subtree is tried before its next sibling. Without
// includeInactive, a child whose own flag is off hides its entire branch; this node's own state is
// not checked.
Node* Node::FindDescendant(std::string_view childName, bool includeInactive) const {
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (child->name == childName && !child->destroying_) return child.get();
    if (Node* found = child->FindDescendant(childName, includeInactive)) return found;
  }
  return nullptr;
}

std::vector<Node*> Node::FindDescendantsWithTag(std::string_view wanted, bool includeInactive) const {
  std::vector<Node*> out;
  std::vector<const Node*> stack{this};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) {
      Node* child = it->get();
      // Skipping here also keeps the child off the stack, so nothing beneath it is searched.
      if (!includeInactive && !child->activeSelf_) continue;
      if (child->tag == wanted) out.push_back(child);
      stack.push_back(child);
    }
  }
  return out;
}

namespace {

// A node's size needs its parent's only on an axis where its anchors are apart.
bool SizeFollowsParent(const Node& node) {
  return node.anchorMax.x != node.anchorMin.x || node.anchorMax.y != node.anchorMin.y;
}

// With anchors 0 and 1 on x, a parent 720 wide and a sizeDelta of -40, the width is 680. With
// equal anchors the parent drops out and sizeDelta is the size.
Vec2 SizeIn(const Node& node, Vec2 parentSize) { return (node.anchorMax - node.anchorMin) * parentSize + node.sizeDelta; }

// The pivot's position in the parent's local space, from the parent's size and pivot.
Vec2 PositionIn(const Node& node, Vec2 parentSize, Vec2 parentPivot) {
  // Local space has its origin at the pivot, so a parent 200 wide with pivot 0.5 starts at -100.
  // Both anchors at 1 then give 100, to which the node's anchoredPosition is added.
  const Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
  const Vec2 anchorLow = parentMin + node.anchorMin * parentSize;
  const Vec2 anchorHigh = parentMin + node.anchorMax * parentSize;
  return anchorLow + (anchorHigh - anchorLow) * node.pivot + node.anchoredPosition;
}

// Scratch lists of ancestors, kept between calls so that geometry allocates nothing once warm.
std::vector<const Node*>& AncestorScratch() {
  // One list per thread, cleared on each fetch: a caller must finish with it before calling
  // anything else that fetches it, such as Size().
  thread_local std::vector<const Node*> scratch;
  scratch.clear();
  return scratch;
}

}  // namespace

// Geometry walks the ancestors once, top-down, instead of asking each parent again for its own
// size: in a tree n deep that is n steps per call, not n * n (and no recursion, so no depth
// limit from the stack).
Vec2 Node::Size() const {
  std::vector<const Node*>& chain = AncestorScratch();
  const Node* top = this;
  chain.push_back(top);
  while (top->parent_ && SizeFollowsParent(*top)) {
    top = top->parent_;
    chain.push_back(top);
  }
  // Where the chain stops, the parent's size does not count (or there is no parent).
  Vec2 size = SizeIn(*top, {0, 0});
  // The top entry is already done, so a chain of three visits indices 1 and 0, ending at this
  // node.
  for (size_t i = chain.size() - 1; i-- > 0;) size = SizeIn(*chain[i], size);
  return size;
}

void Node::SetSize(Vec2 size) {
  Vec2 parentSize = parent_ ? parent_->Size() : Vec2{0, 0};
  // Solves SizeIn for sizeDelta: a width of 680 stretched across a parent of 720 stores -40.
  sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

Rect Node::LocalRect() const {
  Vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 Node::LocalPosition() const {
  if (!parent_) return anchoredPosition;
  return PositionIn(*this, parent_->Size(), parent_->pivot);
}

// Anchors and pivots add a fixed offset to anchoredPosition, so shifting it by the difference
// lands exactly on the target.
void Node::SetLocalPosition(Vec2 position) { anchoredPosition += position - LocalPosition(); }

Affine Node::LocalToWorldMatrix() const {
  std::vector<const Node*>& chain = AncestorScratch();
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  // From the top: each node's matrix is its parent's times its own, and its size follows from
  // its parent's, as Size() and LocalPosition() define them.
  const Node* top = chain.back();
  Vec2 size = SizeIn(*top, {0, 0});
  Affine world = Affine::Translate(top->anchoredPosition) * Affine::Rotate(top->localRotation) *
                 Affine::Scale(top->localScale);
  for (size_t i = chain.size() - 1; i-- > 0;) {
    const Node& node = *chain[i];
    const Node& parent = *chain[i + 1];
    // At this point size still holds the parent's size, which PositionIn needs; it moves on to
    // this node's only afterwards. The matrices act from right to left: scale, then rotation, then
    // translation.
    world = world * (Affine::Translate(PositionIn(node, size, parent.pivot)) * Affine::Rotate(node.localRotation) *
                     Affine::Scale(node.localScale));
    size = SizeIn(node, size);
  }
  return world;
}

Vec2 Node::WorldPosition() const { return LocalToWorldMatrix().Apply({0, 0}); }

void Node::SetWorldPosition(Vec2 world) {
  Vec2 inParent = parent_ ? parent_->WorldToLocal(world) : world;
  SetLocalPosition(inParent);
}

// If a zero scale makes the matrix singular, Inverse returns the identity and the point comes back
// unchanged.
Vec2 Node::WorldToLocal(Vec2 world) const { return LocalToWorldMatrix().Inverse().Apply(world); }
Vec2 Node::LocalToWorld(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }

// Returns the upright box around the four transformed corners, so a 100 x 100 square turned by 45
// degrees gives about 141 x 141.
Rect Node::WorldRect() const {
  Affine m = LocalToWorldMatrix();
  Rect r = LocalRect();
  Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y + r.h})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Multiplies the scales axis by axis and ignores rotation, so below a rotated, unevenly scaled
// ancestor it can differ from the world matrix's AxisScale.
Vec2 Node::LossyScale() const {
  Vec2 s = localScale;
  for (const Node* n = parent_; n; n = n->parent_) s = s * n->localScale;
  return s;
}

}  // namespace engine
