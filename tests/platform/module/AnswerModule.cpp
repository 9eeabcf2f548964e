// A small module for the tests of loading modules: one exported function.

extern "C" __attribute__((visibility("default"))) int morvane_test_answer() {
    return 42;
}
