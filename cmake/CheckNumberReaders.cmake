# The number readers' test: cmake -DVARDOLIN_SOURCE_DIR=<root> -P cmake/CheckNumberReaders.cmake
#
# Text that a person or a file gives becomes a number through the readers of util/ alone
# (util/NumberText.h: TextToDouble, ParseQuantityText, ParseQuantity; util/KeyText.h:
# ReadKeyText, ReadWholeNumberText), so that every reader of the same input reads it by one rule:
# the same blanks trimmed, a decimal comma and an exponent read, "12abc" and "1,000" refused
# rather than cut to a leading part. This test reads every file of src/ and fails on a conversion
# of text into a number anywhere else: the C library's (atof, strtod, strtol, sscanf ...), the
# program's leading-digits readers (cnum::Atof, cnum::Atoi, StrToLong ...) and Qt's (toDouble,
# toInt ... of a QString, a QByteArray or a QLocale).
#
# Conversions of what is no one's text (a stored value the database gives, a number the program
# wrote itself, the settings files read by the profile rules that they keep) are allowed file by
# file in cmake/NumberReaders.txt, each with its count and the reason: a new conversion in such a
# file fails the test too, until it is read by the readers or listed with its reason. A QVariant's
# conversion (the value of a model's data(), a recordset's Value(), a command's parameter) is no
# text and is not counted.
cmake_minimum_required(VERSION 3.25)
if(NOT VARDOLIN_SOURCE_DIR)
  message(FATAL_ERROR "Set VARDOLIN_SOURCE_DIR to the project's root folder.")
endif()

# The readers' own files, where the conversions live.
set(readers src/util/NumberText.h src/util/NumberText.cpp src/util/KeyText.h src/util/KeyText.cpp
            src/util/CNumbers.h src/util/CNumbers.cpp src/util/DateText.cpp
            src/platform/WholeNumber.h src/platform/WholeNumber.cpp)

# The allowed conversions: "path count reason" per line; # starts a comment.
set(allowed_file ${CMAKE_CURRENT_LIST_DIR}/NumberReaders.txt)
file(STRINGS ${allowed_file} allowed_lines)
set(allowed_paths)
foreach(line IN LISTS allowed_lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([^ \t]+)[ \t]+([0-9]+)[ \t]+[^ \t]")
    message(FATAL_ERROR "cmake/NumberReaders.txt: \"${line}\" is not \"path count reason\"")
  endif()
  set(path ${CMAKE_MATCH_1})
  if(path IN_LIST allowed_paths)
    message(FATAL_ERROR "cmake/NumberReaders.txt: ${path} is listed twice")
  endif()
  list(APPEND allowed_paths ${path})
  set(allowed_${path} ${CMAKE_MATCH_2})
endforeach()

# A conversion of text into a number: the C library's, the program's leading-digits readers and
# Qt's member conversions.
set(functions "atof|atoi|atol|atoll|strtod|strtof|strtold|strtol|strtoul|strtoll|strtoull|strtoimax|strtod_l|strtof_l|strtold_l|strtol_l|strtoul_l|strtoll_l|strtoull_l|sscanf|stod|stof|stold|stoi|stol|stoll|stoul|stoull|from_chars|Atof|Atoi|StrToLong|StrToInt64|ScanInts|ReadLeadingInt|toDouble|toFloat|toInt|toUInt|toLong|toULong|toLongLong|toULongLong|toShort|toUShort")
set(conversion "(^|[^A-Za-z0-9_])(${functions})[ \t]*\\(")
# A QVariant's conversion: of the value a model, a recordset, a statement or a command gives.
set(variant "(data|value|Value|currentData|ParameterValue|SqliteColumnValue|QtAlignmentOf|captured)[ \t]*\\(([^()]|\\([^()]*\\))*\\)[ \t]*\\.[ \t]*(${functions})[ \t]*\\(")

file(GLOB_RECURSE files RELATIVE ${VARDOLIN_SOURCE_DIR} ${VARDOLIN_SOURCE_DIR}/src/*.h
     ${VARDOLIN_SOURCE_DIR}/src/*.cpp)
list(SORT files)
set(faults)
set(found_paths)
foreach(file IN LISTS files)
  if(file IN_LIST readers)
    continue()
  endif()
  file(READ ${VARDOLIN_SOURCE_DIR}/${file} content)
  if(NOT content MATCHES "(${functions})[ \t]*\\(")
    continue()
  endif()
  # One list entry per line: the list's own separator and brackets put aside.
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<open>" content "${content}")
  string(REPLACE "]" "<close>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(count 0)
  set(where)
  set(previous "")
  foreach(line IN LISTS lines)
    # The code alone: no string literal, no comment, no QVariant's conversion. A line that goes
    # on with a member call (".toInt()") is read after the end of the line before it.
    string(REGEX REPLACE "\\\\." "" code "${line}")
    string(REGEX REPLACE "\"[^\"]*\"" "\"\"" code "${code}")
    string(REGEX REPLACE "//.*$" "" code "${code}")
    string(REGEX REPLACE "^[ \t]*\\*.*$" "" code "${code}")
    set(own "${code}")
    # The statement's part of the line before, and what it holds alone.
    set(tail "")
    if(code MATCHES "^[ \t]*\\.")
      string(REGEX REPLACE "^.*(<semicolon>|[{}])" "" tail "${previous}")
      string(STRIP "${tail}" tail)
      set(code "${tail}${code}")
    endif()
    set(previous "${own}")
    string(REGEX REPLACE "${variant}" "" code "${code}")
    string(REGEX REPLACE "${variant}" "" tail "${tail}")
    string(REGEX MATCHALL "${conversion}" uses "${code}")
    string(REGEX MATCHALL "${conversion}" before "${tail}")
    list(LENGTH uses n)
    list(LENGTH before counted)
    math(EXPR n "${n} - ${counted}")
    if(n GREATER 0)
      math(EXPR count "${count} + ${n}")
      string(STRIP "${line}" shown)
      list(APPEND where "    ${shown}")
    endif()
  endforeach()
  if(count EQUAL 0)
    continue()
  endif()
  list(APPEND found_paths ${file})
  set(allowed 0)
  if(DEFINED allowed_${file})
    set(allowed ${allowed_${file}})
  endif()
  if(NOT count EQUAL allowed)
    list(JOIN where "\n" shown)
    # No ';' in a fault: it would split the list of faults.
    if(allowed EQUAL 0)
      list(APPEND faults
           "${file}: ${count} conversion(s) of text into a number outside the readers of util/NumberText.h and util/KeyText.h. Read the text through them, or list the file in cmake/NumberReaders.txt with the reason when it is no one's text:\n${shown}")
    else()
      list(APPEND faults
           "${file}: ${count} conversion(s) of text into a number where cmake/NumberReaders.txt allows ${allowed}. Read a new one through the readers of util/, or change the count with the reason:\n${shown}")
    endif()
  endif()
endforeach()
foreach(path IN LISTS allowed_paths)
  if(NOT path IN_LIST found_paths)
    list(APPEND faults "cmake/NumberReaders.txt: ${path} holds no conversion any more: take its line out")
  endif()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<open>" "[" text "${text}")
  string(REPLACE "<close>" "]" text "${text}")
  message(FATAL_ERROR "${count} file(s) turn text into numbers outside the readers:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "Text becomes a number through the readers alone in ${count} files.")
