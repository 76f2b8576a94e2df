#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

// A behaviour that writes every hook it gets into a shared log as "name:Hook".
class HookLogger : public platform::Behaviour {
 public:
  explicit HookLogger(std::vector<std::string>& log) : log_(log) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  bool logUpdates = true;

 private:
  void Note(const char* hook) { log_.push_back(name() + ":" + hook); }
  std::vector<std::string>& log_;
};
