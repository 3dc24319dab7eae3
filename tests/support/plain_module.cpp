// A shared module that is not the window: it exports one function of its
// own, and not the window's.
extern "C" __attribute__((visibility("default"))) int dadarivo_plain_module_answer() { return 42; }
