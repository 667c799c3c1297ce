// The software GL driver allocates for its compiler and never frees it, from a library that is
// unloaded before the leak report, so its stacks cannot be matched by suppressions. Leak checks
// stay on for every headless test program; this one program, which only ever adds GL objects
// owned by RAII wrappers, opts out.
extern "C" int __lsan_is_turned_off() { return 1; }
