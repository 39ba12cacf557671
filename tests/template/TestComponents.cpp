/*
 * Makes the test components known to templates. Three constants at namespace level call the
 * registry while the program starts, before any test runs, and the functions passed along tie JSON
 * field names to members. The lifecycle methods of the probe append to one shared event list, from
 * which tests read the order of calls.
 */
#include "TestComponents.h"

#include "engine/template/ComponentRegistry.h"

namespace template_test {

using engine::ComponentRegistry;
using engine::FieldBinder;

// A static inside the function is built on first use, so the list exists whichever source file
// asks for it first.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

namespace {
const bool markerRegistered = ComponentRegistry::Register<TestMarker>("TestMarker", [](TestMarker& m, FieldBinder& f) {
  f.Field("id", m.id);
});

const bool probeRegistered = ComponentRegistry::Register<TestProbe>("TestProbe", [](TestProbe& p, FieldBinder& f) {
  f.Field("flag", p.flag);
  f.Field("count", p.count);
  f.Field("ratio", p.ratio);
  f.Field("amount", p.amount);
  f.Field("label", p.label);
  f.Field("offset", p.offset);
  f.Field("tint", p.tint);
  f.Field("words", p.words);
  f.Field("weights", p.weights);
  f.Field("steps", p.steps);
  f.Json("settings", p.settings);
  f.Enum("mode", p.mode, {"idle", "busy", "done"});
  f.NodeRef("target", p.target);
  f.NodeRefs("targets", p.targets);
  f.ComponentRef("marker", p.marker);
  f.ComponentRefs("markers", p.markers);
  f.TemplatePath("window", p.window);
  f.MethodCalls("onClick", p.onClick);
  // Has to follow the binding of count, since it judges the bound value: -1 is refused, while a
  // template that omits the field keeps the default 7 and passes.
  if (p.count < 0) f.Fail("count", "must not be negative");
});

const bool windowRegistered = ComponentRegistry::Register<TestWindow>("TestWindow");
}  // namespace

TestMarker::TestMarker() {
  DefineMethod("Ping", [this] { ++pings; });
}

void TestProbe::Awake() {
  // Noted at this moment because a look at target after Instantiate could not tell whether it was
  // bound before or after waking.
  targetBoundAtAwake = target != nullptr;
  Events().push_back("Awake " + node().name);
}
void TestProbe::OnEnable() { Events().push_back("OnEnable " + node().name); }
void TestProbe::Start() { Events().push_back("Start " + node().name); }
void TestProbe::OnDisable() { Events().push_back("OnDisable " + node().name); }
void TestProbe::OnDestroy() { Events().push_back("OnDestroy " + node().name); }

void TestProbe::Click() {
  for (auto& call : onClick) call.Call();
}

void TestWindow::Open() {
  ++opened;
  // Kept from the time of the call, so a test can tell that the window was activated before it was
  // opened.
  activeWhenOpened = node().ActiveInHierarchy();
}

}  // namespace template_test
