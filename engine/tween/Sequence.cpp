/*
 * Lays tweens and callbacks out on one time line and plays them from it. The Sequence methods
 * check and place items and grow the length, while the core keeps the items sorted and, on each
 * frame, turns eased progress into a time and hands each child its local time. Children are driven
 * only through GotoInSequence and RewindInSequence, as a nested tween ignores Advance.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// The time line of a sequence: children in order of their start.
class SequenceCore : public TweenCore {
 public:
  struct Item {
    float at = 0;
    std::shared_ptr<Tween> tween;
    Tween::Callback callback;
    bool ran = false;
  };

  explicit SequenceCore(const Tween& owner) : owner_(owner) {}
  ~SequenceCore() override {
    // The children end with their sequence; their handles must not report them running.
    for (auto& item : items_)
      if (item.tween) item.tween->DieSilently();
  }

  void Add(Item item) {
    // upper_bound puts an item after those with the same start, so equal starts play in the order
    // they were added.
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](float at, const Item& i) { return at < i.at; });
    items_.insert(pos, std::move(item));
  }

  void SetLength(float length) { length_ = length; }

  void Start(bool) override {}
  // Makes Tween::Advance render the end of each loop before the next, so a long frame does not
  // skip items late in the time line.
  bool NeedsLoopEnds() const override { return true; }

  void Apply(const TweenFrame& frame) override {
    const float time = EvaluateEase(frame.ease, frame.t) * length_;
    if (frame.loopIndex != lastLoop_) {
      // A yoyo loop carries on from where the last one ended, so its children are not rewound and
      // lastTime_ stays for the direction test below.
      if (lastLoop_ >= 0 && frame.loopType != LoopType::Yoyo) {
        // A new loop replays from the start: children back to their starts, latest first, so
        // the earliest child's start is what remains.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
          if (it->tween) it->tween->RewindInSequence();
        lastTime_ = 0;
      }
      for (auto& item : items_) item.ran = false;
      lastLoop_ = frame.loopIndex;
    }
    const bool forward = time >= lastTime_;
    lastTime_ = time;
    // Going back, the later children are visited first so the earlier ones write last.
    const size_t count = items_.size();
    for (size_t k = 0; k < count; ++k) {
      Item& item = items_[forward ? k : count - 1 - k];
      if (item.callback) {
        if (forward && !item.ran && time >= item.at) {
          item.ran = true;
          Tween::Callback callback = item.callback;
          callback();
        }
      } else {
        // The local time may be negative or past the child's end; the child clamps it.
        item.tween->GotoInSequence(time - item.at, forward);
      }
      if (!owner_.IsActive()) return;  // killed from a callback
    }
  }

 private:
  const Tween& owner_;
  std::vector<Item> items_;
  float length_ = 0;
  float lastTime_ = 0;
  long long lastLoop_ = -1;
};

Sequence::Sequence(TweenManager* manager) : Tween(manager, nullptr, 0) {
  // The core needs a reference to this sequence, so the base is built without one. items_ is taken
  // before the move and stays valid because core_ owns the same object.
  auto core = std::make_unique<SequenceCore>(*this);
  items_ = core.get();
  core_ = std::move(core);
  SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

bool Sequence::CanAdd(Tween& tween, const char* operation) {
  if (!Alive()) return false;
  if (HasStarted()) {
    Log::Warning(std::string("Sequence::") + operation + " after the sequence started is ignored");
    return false;
  }
  // The weak_from_this test demands a tween owned by a shared_ptr, since Place calls
  // shared_from_this, which throws otherwise.
  if (&tween == this || !tween.IsActive() || tween.HasStarted() || tween.nested_ || !tween.weak_from_this().lock()) {
    Log::Warning(std::string("Sequence::") + operation +
                 ": the tween has started, ended or belongs to a sequence already; ignored");
    return false;
  }
  return true;
}

void Sequence::Grow(float end) {
  length_ = std::max(length_, end);
  items_->SetLength(length_);
  SetDuration(length_);
}

void Sequence::Place(float atTime, Tween& tween) {
  atTime = std::max(0.0f, atTime);
  // This must come before Grow below, because Duration(true) is infinite for an endless tween.
  if (tween.loops_ < 0) {
    Log::Warning("A tween inside a sequence cannot loop forever; it plays once");
    tween.loops_ = 1;
  }
  tween.nested_ = true;
  SequenceCore::Item item;
  item.at = atTime;
  item.tween = tween.shared_from_this();
  items_->Add(std::move(item));
  lastStart_ = atTime;
  // A tween at 1 s with a 0.5 s delay and two loops of 0.2 s extends the line to 1.9 s.
  Grow(atTime + tween.Delay() + tween.Duration(true));
}

Sequence& Sequence::Append(Tween& tween) {
  if (CanAdd(tween, "Append")) Place(length_, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  if (CanAdd(tween, "Join")) Place(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
  if (CanAdd(tween, "Insert")) Place(atTime, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (Alive() && !HasStarted()) Grow(length_ + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(length_, std::move(callback)); }

// The line grows to reach the callback, but lastStart_ stays, so a Join after it still lines up
// with the last placed tween.
Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
  if (!Alive() || HasStarted() || !callback) return *this;
  SequenceCore::Item item;
  item.at = std::max(0.0f, atTime);
  item.callback = std::move(callback);
  const float at = item.at;
  items_->Add(std::move(item));
  Grow(at);
  return *this;
}

}  // namespace engine
