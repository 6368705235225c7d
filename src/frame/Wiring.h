#pragma once
// The undo list of a composition root. Every service it installs and every slot it fills is
// taken away again when the program ends, last first, so that nothing process-wide points into
// a program that has gone: the next program in the same process (a test's) starts from the
// defaults, as a fresh process does.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace frame {

class Wiring {
 public:
  Wiring() = default;
  ~Wiring() { Undo(); }
  Wiring(const Wiring&) = delete;
  Wiring& operator=(const Wiring&) = delete;

  // Installs through a setter of the libraries below; undone by calling it with the empty
  // values of its parameters (null, an empty function), which every setter takes as "none, the
  // default again".
  template <class... Args, class... Values>
  void Install(void (*setter)(Args...), Values&&... values) {
    setter(std::forward<Values>(values)...);
    m_undo.emplace_back([setter] { setter(std::decay_t<Args>{}...); });
  }
  // The same through a setter of an object that outlives the program (the application).
  template <class Object, class Class, class Arg, class Value>
  void InstallOn(Object& object, void (Class::*setter)(Arg), Value&& value) {
    (object.*setter)(std::forward<Value>(value));
    m_undo.emplace_back([&object, setter] { (object.*setter)(std::decay_t<Arg>{}); });
  }
  // Keeps what a set of slots holds now and puts it back when undone: the slots that the
  // libraries' Install...() functions fill.
  template <class Slots>
  void Keep(Slots& slots) {
    m_undo.emplace_back([&slots, kept = slots] { slots = kept; });
  }

  // Undoes everything, the last step first; a second call does nothing.
  void Undo() {
    while (!m_undo.empty()) {
      const std::function<void()> undo = std::move(m_undo.back());
      m_undo.pop_back();
      undo();
    }
  }

 private:
  std::vector<std::function<void()>> m_undo;
};

}  // namespace frame
