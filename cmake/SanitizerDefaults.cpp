// Linked into every executable of a sanitizer build (VARDOLIN_SANITIZE): the defaults the
// runtimes read before ASAN_OPTIONS and UBSAN_OPTIONS of the environment, so that ctest, a
// test script and a program started by hand all check the same. A pointer to a local variable
// kept past its function's return is only found with stack use after return on, which
// AddressSanitizer leaves off unless asked.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1";
}

extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
