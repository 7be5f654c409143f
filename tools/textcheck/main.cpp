// Reads a playtest trace and names every speech bubble, banner or tutorial card that opened outside the view, under
// the HUD or under another text. It exits 1 when it names one, 2 when the trace cannot be read.

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <string>

#include "textcheck/readable.h"

namespace {

constexpr int kUnreadable = 1;
constexpr int kBadTrace = 2;

int check(std::istream& trace, const std::string& source) {
    inkstride::textcheck::Report report;
    std::string line;
    long number = 0;
    while (std::getline(trace, line)) {
        ++number;
        if (line.find("\"shown\"") == std::string::npos) {  // most frames show no text
            report.addLine({});
            continue;
        }
        std::string error;
        const std::optional<inkstride::Value> parsed = inkstride::parseJson(line, &error);
        if (!parsed || !parsed->record()) {
            fmt::print(stderr, "{}:{}: not a trace line: {}\n", source, number, error);
            return kBadTrace;
        }
        report.addLine(*parsed->record());
    }
    report.finish();
    if (number == 0) {
        fmt::print(stderr, "{}: the trace is empty\n", source);
        return kBadTrace;
    }
    if (report.clean()) {
        fmt::print("every text read whole over {} frames\n", number);
        return 0;
    }
    fmt::print("{}{} texts cannot be read whole\n", report.text(), report.count());
    return kUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        fmt::print(stderr, "usage: textcheck [TRACE]   (the trace of playtest --trace; without one, standard input)\n");
        return kBadTrace;
    }
    if (argc == 1) return check(std::cin, "standard input");
    std::ifstream file(argv[1]);
    if (!file) {
        fmt::print(stderr, "{}: cannot be read\n", argv[1]);
        return kBadTrace;
    }
    return check(file, argv[1]);
}
