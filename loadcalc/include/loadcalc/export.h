#pragma once
// Marks what the shared library shows; everything else in it stays hidden.

#define LOADCALC_EXPORT __attribute__((visibility("default")))
