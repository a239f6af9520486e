#pragma once
// Rows shaped like a simulation's time-step output: a date-time, then one
// numeric field per output variable (temperatures, energies, small rates with
// exponents, negative flows, on/off integers). Deterministic.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

namespace sheaflow_bench {

class SimulationCsv {
public:
    explicit SimulationCsv(int columns) : columns_(columns) {}

    std::string Header() const {
        static const char* const kVariables[] = {
            "Zone Mean Air Temperature [C](TimeStep)",
            "Zone Air System Sensible Heating Energy [J](TimeStep)",
            "Zone Air Humidity Ratio [](TimeStep)",
            "Zone Air System Sensible Cooling Rate [W](TimeStep)",
            "Zone Thermostat Heating Setpoint Temperature [C](TimeStep)",
        };
        std::string h = "Date/Time";
        for (int j = 0; j < columns_; ++j) {
            h += ",ZONE " + std::to_string(j / 5 + 1) + ":";
            h += kVariables[j % 5];
        }
        return h;
    }

    // Appends row `step` (0-based, ten-minute steps from 1 January) and LF.
    void AppendRow(std::string& out, int step) {
        char buf[64];
        int minutes = (step + 1) * 10;
        int day = (minutes - 1) / 1440;
        int inDay = minutes - day * 1440;
        static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        day %= 365;
        while (day >= kMonthDays[month]) day -= kMonthDays[month++];
        int n = std::snprintf(buf, sizeof buf, " %02d/%02d  %02d:%02d:00", month + 1, day + 1,
                              inDay / 60, inDay % 60);
        out.append(buf, static_cast<std::size_t>(n));
        for (int j = 0; j < columns_; ++j) {
            out += ',';
            double u = Uniform();
            char* end = buf;
            switch (j % 5) {
                case 0:  // temperature
                    end = std::to_chars(buf, buf + sizeof buf, 15.0 + 15.0 * u,
                                        std::chars_format::fixed, 14)
                              .ptr;
                    break;
                case 1:  // energy, often zero
                    if (u < 0.2) {
                        *end++ = '0';
                    } else {
                        end = std::to_chars(buf, buf + sizeof buf, 1e11 * u,
                                            std::chars_format::fixed, 6)
                                  .ptr;
                    }
                    break;
                case 2:  // humidity ratio with an exponent
                    end = std::to_chars(buf, buf + sizeof buf, 0.001 + 0.01 * u,
                                        std::chars_format::scientific, 15)
                              .ptr;
                    break;
                case 3:  // cooling rate, negative
                    end = std::to_chars(buf, buf + sizeof buf, -50000.0 * u,
                                        std::chars_format::fixed, 12)
                              .ptr;
                    break;
                default:  // setpoint: whole degrees, 1 (on) or anything between
                    if (u < 0.2) {
                        end = std::to_chars(buf, buf + sizeof buf, u < 0.1 ? 21 : 1).ptr;
                    } else {
                        end = std::to_chars(buf, buf + sizeof buf, 17.0 + 5.0 * u,
                                            std::chars_format::fixed, 12)
                                  .ptr;
                    }
                    break;
            }
            out.append(buf, static_cast<std::size_t>(end - buf));
        }
        out += '\n';
    }

private:
    double Uniform() {
        state_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    int columns_;
    std::uint64_t state_ = 42;
};

}  // namespace sheaflow_bench
