#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace platform {

// News sent up to whoever answers it: a lower layer raises it, the behaviours
// above that connected answer, in the order they connected. An answer whose
// behaviour is gone is skipped.
template <class... Args>
class Signal {
 public:
  using Answer = std::function<void(Args...)>;

  void Connect(Behaviour& listener, Answer answer) {
    answers_.push_back({Ref<Behaviour>(listener), std::move(answer)});
  }

  // Returns whether any live behaviour answered.
  bool Emit(Args... args) const {
    bool answered = false;
    for (const auto& [listener, answer] : answers_) {
      if (!listener) continue;
      answer(args...);
      answered = true;
    }
    return answered;
  }

 private:
  struct Connection {
    Ref<Behaviour> listener;
    Answer answer;
  };
  std::vector<Connection> answers_;
};

}  // namespace platform
