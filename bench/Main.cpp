// The benchmark program; run with --cold-round-trip it is instead the fresh process that one cold
// round trip is measured in (see PropertyListBench.cpp).
#include <benchmark/benchmark.h>

#include <string_view>

#include "ColdRoundTrip.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == bench::kColdRoundTripFlag) {
        return bench::runColdRoundTrip(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
