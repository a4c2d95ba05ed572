// The shapes the benchmarks draw, as argument sets of a stage's routine.
#pragma once

#include <stdint.h>

#include <vector>

#include "demo_driver.h"
#include "routine_table.h"

struct ShapeArgs {
    int16_t v[MaxArguments];
};

// The arguments of a stage's first n shapes, drawn as the driver draws them: from the seed every
// run starts with, left to right, each with the stage's bound for it.
inline std::vector<ShapeArgs> stagemix(const DemoStage& stage, size_t n) {
    RandomSeed = 0;
    std::vector<ShapeArgs> all(n);
    for (ShapeArgs& a : all)
        for (uint8_t i = 0; i < stage.arity; ++i) a.v[i] = int16_t(Random(stage.bounds[i]));
    return all;
}
