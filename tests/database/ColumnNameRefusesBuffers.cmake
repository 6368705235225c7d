# A column name (database/ColumnName.h) is made from a literal alone: a reader remembers a column
# by the address of its name, and a buffer that named one column and then another would find the
# first one's value under the second name. Compiles a literal (which must pass) and each way of
# handing over a buffer (which the compiler must refuse, for that reason).
#   cmake -DCOMPILER=<c++> -DSOURCE_DIR=<src> -DWORK_DIR=<folder> -P ColumnNameRefusesBuffers.cmake
set(source [=[
#include "database/ColumnName.h"
using daxLayer::ColumnName;
void Case() {
#if CASE == 0  // literals
  ColumnName a("Num");
  constexpr ColumnName b = "Said";
  (void)a;
  (void)b;
#elif CASE == 1  // a buffer
  char name[8] = "Num";
  ColumnName a(name);
  (void)a;
#elif CASE == 2  // a buffer that lives as long as the program
  static char name[] = "Num";
  ColumnName a(name);
  (void)a;
#elif CASE == 3  // a local array that nothing changes, gone at the end of its block
  const char name[] = "Num";
  ColumnName a(name);
  (void)a;
#elif CASE == 4  // a pointer
  const char* name = "Num";
  ColumnName a(name);
  (void)a;
#endif
}
]=])
# What the compiler says of each case: "-" (nothing) for the literals, else the words of its
# refusal (GCC's or Clang's).
set(refusals "-" "constant expression" "constant expression" "constant expression" "no matching")
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/column_name_cases.cpp "${source}")
set(failed "")
foreach(index RANGE 4)
  list(GET refusals ${index} refusal)
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -DCASE=${index} -I${SOURCE_DIR}
                          ${WORK_DIR}/column_name_cases.cpp
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(refusal STREQUAL "-")
    if(NOT result EQUAL 0)
      string(APPEND failed "case ${index} was refused:\n${out}\n")
    endif()
  elseif(result EQUAL 0)
    string(APPEND failed "case ${index} made a column name\n")
  elseif(NOT out MATCHES "${refusal}")
    string(APPEND failed "case ${index} was refused for another reason than \"${refusal}\":\n${out}\n")
  endif()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}")
endif()
