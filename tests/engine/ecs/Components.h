#pragma once

#include <memory>

// Small components shared by the platform tests.
struct A {
    int v = 0;
};
struct B {
    float f = 0;
};
struct C {
    int v = 0;
};
struct Tag {};
struct Owned {
    std::shared_ptr<int> resource;
};
