// hc_write_default_plan FILE: writes the plan a new record starts from, with
// the program's own plan writer, as the default plan the install folder ships.

#include <cstdio>
#include <memory>

#include "ostaline/records/record/ostaGlobals.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hc_write_default_plan FILE\n");
        return 2;
    }
    auto record = std::make_unique<ostaGlobals>();  // large: on the heap
    record->InitDefaults(std::string());              // the built-in defaults, no plan file read
    return record->SavePlan(argv[1]) ? 0 : 1;
}
