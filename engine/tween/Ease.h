#pragma once
// Easing curves of the tweens. The curves themselves come from tweeny; this only names them.
// A tween that sets no ease uses DefaultEase (OutQuad: fast start, gentle stop).
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t in [0, 1]. The end points are exact (0 -> 0,
// 1 -> 1) so a finished tween lands precisely on its end value; in between, Back and Elastic
// leave [0, 1].
float EvaluateEase(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace engine
