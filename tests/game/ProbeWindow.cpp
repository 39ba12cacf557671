#include "ProbeWindow.h"

namespace servicestest {
namespace {
const bool registered = RegisterPopup<ProbeWindow>("ProbeWindow");
}
}  // namespace servicestest
