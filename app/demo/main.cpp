// Runs a small scene in the headless backend and prints what happens:
// a routine that counts, a tween with a completion call, a timed destroy.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/NamedMethods.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessBackend.h"

using namespace platform;

namespace {

void Say(const std::string& what) {
  // The casts make both arguments match %lld, whatever integer type the frame counter has.
  std::printf("frame %3lld  t=%5.2f  %s\n", static_cast<long long>(Time::frameCount()),
              Time::timeAsDouble(), what.c_str());
}

class Counter : public Behaviour {
 public:
  void Start() override { StartCoroutine(Count()); }

 private:
  Routine Count() {
    // The wait comes before each line, so the counts fall at about 0.5, 1.0 and 1.5 s, after which
    // the routine ends.
    for (int i = 1; i <= 3; ++i) {
      co_await WaitForSeconds(0.5f);
      Say(name() + " counts " + std::to_string(i));
    }
  }
};

class Mover : public Behaviour {
 public:
  void Start() override {
    Say(name() + " starts moving to (2, 1)");
    // The tween is given its completion call as text, so "Arrived" has to match a key in the table
    // in CallMethod; renaming one without the other still compiles.
    Tween::MoveTo(gameObject(), {2, 1, 0}, 0.75f, Ease::Linear, "Arrived");
  }
  bool CallMethod(std::string_view method) override {
    // Being static, the table is built on the first call and shared by every Mover, which is why
    // the object is passed to Call separately.
    static const NamedMethods<Mover> methods{{"Arrived", &Mover::Arrived}};
    return methods.Call(*this, method);
  }

 private:
  void Arrived() {
    Vec3 p = transform().position();
    Say(name() + " arrived at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
  }
};

class Mortal : public Behaviour {
 public:
  void Start() override {
    Say(name() + " will be destroyed after 1 s");
    Destroy(&gameObject(), 1.0f);
  }
  void OnDestroy() override { Say(name() + " destroyed"); }
};

void BuildDemoScene() {
  GameObject::Create("Counter")->AddComponent<Counter>();
  GameObject::Create("Mover")->AddComponent<Mover>();
  GameObject::Create("Mortal")->AddComponent<Mortal>();
}

}  // namespace

int main(int argc, char** argv) {
  // The default 120 frames last 2 s at 60 fps, enough for the last event, the third count at 1.5
  // s. atoi turns text that is no number into 0.
  int frames = argc > 1 ? std::atoi(argv[1]) : 120;
  std::printf("Popsling engine demo: %d headless frames at 60 fps.\n", frames);
  // Declared before the engine built on it, so it is destroyed after the engine.
  HeadlessBackend backend;
  Engine engine(backend);
  engine.RegisterScene("demo", 0, BuildDemoScene);
  engine.LoadSceneNow("demo");
  engine.RunFrames(frames);
  std::printf("done after %lld frames\n", static_cast<long long>(engine.frameCount()));
  return 0;
}
