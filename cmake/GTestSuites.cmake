# Writes the CTest entries of one test executable, one per test suite, run after each link
# (vardolin_test). Started once per entry instead of once per case, a test process pays its
# start (Qt, the schema templates, the data files) once for its whole suite.
#
# A suite whose cases run on both database backends (`Db/Suite.Case/SQLite` and
# `.../PostgreSQL`, VARDOLIN_DB_TEST_SUITE) gives two entries, `<label>/Db/Suite/SQLite` and
# `<label>/Db/Suite/PostgreSQL`: the PostgreSQL half is skipped whole when no server is named,
# and only that entry shows as skipped. A case that skips itself inside an entry leaves the
# entry passed; gtest's output names it.
#
# Arguments (-D): EXE, the executable; OUT, the file to write; LABEL, the tests' label;
# ENVIRONMENT, the entries' environment, its items apart by '|'; FIXTURES, the fixtures the entries
# require; WORKING_DIRECTORY; TIMEOUT, seconds the listing may take.
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                TIMEOUT ${TIMEOUT}
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${result}):\n${listing}\n${errors}")
endif()

# Bracket arguments, as the per-case discovery writes them: names hold '/' and '.'.
function(_bracket text out)
  set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

set(suites "")
set(suite "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(split_${suite} FALSE)
  elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
    if(CMAKE_MATCH_1 MATCHES "/(SQLite|PostgreSQL)$")
      set(split_${suite} TRUE)
    endif()
  endif()
endforeach()

# One argument, its items apart by ';': set_tests_properties takes a property and one value, and
# would read a second item as the name of another property.
string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")
_bracket("${ENVIRONMENT}" env)
set(fixtures "")
if(FIXTURES)
  _bracket("${FIXTURES}" quoted)
  set(fixtures " FIXTURES_REQUIRED ${quoted}")
endif()
_bracket("${EXE}" exe)
_bracket("${WORKING_DIRECTORY}" wd)

set(content "# Written by cmake/GTestSuites.cmake after linking ${EXE}.\n")
foreach(suite IN LISTS suites)
  if(split_${suite})
    set(parts "SQLite;PostgreSQL")
  else()
    set(parts "-")
  endif()
  foreach(part IN LISTS parts)
    if(part STREQUAL "-")
      set(name "${LABEL}/${suite}")
      set(filter "${suite}.*")
      set(skip "")
    else()
      set(name "${LABEL}/${suite}/${part}")
      set(filter "${suite}.*/${part}")
      set(skip "")
      if(part STREQUAL "PostgreSQL")
        # Printed by every case of the half when no server is named (support/DbTest.cpp);
        # with VARDOLIN_REQUIRE_PG the cases fail instead and the entry fails.
        _bracket("PostgreSQL half skipped" skip_text)
        set(skip " SKIP_REGULAR_EXPRESSION ${skip_text}")
      endif()
    endif()
    _bracket("${name}" qname)
    _bracket("--gtest_filter=${filter}" qfilter)
    string(APPEND content "add_test(${qname} ${exe} ${qfilter})\n")
    string(APPEND content "set_tests_properties(${qname} PROPERTIES WORKING_DIRECTORY ${wd} LABELS ${LABEL}${skip} ENVIRONMENT ${env}${fixtures})\n")
  endforeach()
endforeach()
file(WRITE "${OUT}" "${content}")
