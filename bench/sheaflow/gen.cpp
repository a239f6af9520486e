// Writes a simulation-shaped CSV for bench/sheaflow/run:
//   sheaflow_bench_gen <file> [rows=52560] [columns=200]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim_csv.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sheaflow_bench_gen <file> [rows] [columns]\n");
        return 1;
    }
    int rows = argc > 2 ? std::atoi(argv[2]) : 8760 * 6;
    int columns = argc > 3 ? std::atoi(argv[3]) : 200;
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    sheaflow_bench::SimulationCsv csv(columns);
    std::string text = csv.Header() + "\n";
    for (int r = 0; r < rows; ++r) {
        csv.AppendRow(text, r);
        if (text.size() > (1u << 22)) {
            std::fwrite(text.data(), 1, text.size(), f);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), f);
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
