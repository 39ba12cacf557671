/*
 * Starts an endless back-and-forth scale tween whenever the button is enabled, first ending the
 * tweens already running on its node.
 */
#include "UI/VideoButtonDoScale.h"

#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<VideoButtonDoScale>("VideoButtonDoScale");
}

void VideoButtonDoScale::OnEnable() {
  engine::KillTweensOf(&node());
  engine::DOScale(node(), engine::Vec2{PulseScale, PulseScale}, PulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}
