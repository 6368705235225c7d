#pragma once
// The name of a column as a reader of many rows asks for it (CTypedRows, the reference loaders):
// made only from a string literal or another constant array, so that its address names one text
// for the whole run and a reader may remember the column by that address alone. A buffer that
// names one column and then another cannot make one (it would find the first column's value
// under the second name); a name made at run time is read by its text (GetField).
//
// No Qt here: the check that a buffer is refused compiles this header alone.
#include <cstddef>

namespace daxLayer {

class ColumnName {
 public:
  // consteval: the argument must be a constant, and reading its characters makes sure it is a
  // constant array (a pointer to a buffer, or a buffer, is refused by the compiler).
  template <std::size_t N>
  consteval ColumnName(const char (&name)[N]) : m_text(name), m_size(static_cast<int>(N - 1)) {
    static_assert(N > 1, "a column has a name");
    for (std::size_t i = 0; i + 1 < N; ++i)
      if (name[i] == '\0' || static_cast<unsigned char>(name[i]) >= 0x80) throw "a column name is plain ASCII";
    if (name[N - 1] != '\0') throw "a column name ends as a literal does";
  }

  const char* Text() const { return m_text; }
  int Size() const { return m_size; }

 private:
  const char* m_text;
  int m_size;
};

}  // namespace daxLayer
