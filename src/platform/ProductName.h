#pragma once
// The program's name as a person reads it: the title of its windows and message boxes, where
// the program file's name ("vardolin-window") would mean nothing to its user.
namespace platform {

constexpr const char* kProductName = "Vardolin SQL";

}  // namespace platform
