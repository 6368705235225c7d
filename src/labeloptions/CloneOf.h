#pragma once
// The Clone of the label option and daily-value leaves: a new object of the same class filled
// by CopyFrom.
#include <memory>

template <class Base, class T>
std::unique_ptr<Base> CloneOf(const T& source) {
  auto copy = std::make_unique<T>();
  copy->CopyFrom(source);
  return copy;
}
